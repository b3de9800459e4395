#pragma once

namespace velora::bench {

constexpr int kStoredRunCount = 5000;

/// Stores `kStoredRunCount` runs, a day apart, each with its tags and notes, in the application's database.
void addTaggedRuns();

}  // namespace velora::bench

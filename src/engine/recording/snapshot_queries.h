#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/hub/activity_snapshot.h"
#include "engine/recording/records.h"
#include "engine/recording/snapshot_resolution.h"

namespace velora::engine {

/// A run as it was recorded.
struct RecordedRun {
  ActivitySummaryData totals;
  std::span<const StepRecord> steps;
  std::span<const HybridDataRecord> hybrids;
  std::span<const LocationRecord> locations;
  /// The active intervals, including the one in progress.
  std::vector<RecordingEventData> intervals;
};

/// Rebuilds moments of a run from its records. A series is empty when its window ends before it starts, or is far
/// longer than any run.
class SnapshotQueries {
public:
  explicit SnapshotQueries(RecordedRun run) : run_(std::move(run)) {}

  /// A snapshot at the start and after every interval, until the end is covered.
  std::vector<ActivitySnapshot> byTime(SnapshotResolution resolution, double startUtcSec, double endUtcSec) const;
  /// A snapshot at every multiple of the interval, from the last one at or before the start to the first one after the
  /// end. The run's own end limits the window and the last snapshot's duration.
  std::vector<ActivitySnapshot> byDuration(SnapshotResolution resolution, double startSec, double endSec) const;
  /// The moment at which the run reached this distance; none if it is shorter.
  std::optional<ActivitySnapshot> atDistance(double meters) const;

private:
  double utcSecAtDuration(double durationSec) const;

  RecordedRun run_;
};

}  // namespace velora::engine

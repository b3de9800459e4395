#pragma once

namespace velora::engine {

/// The distance in time between the snapshots of a series.
enum class SnapshotResolution { TenSeconds = 0, Minute = 1, Hour = 2, Day = 3 };

constexpr double timeIntervalForResolution(SnapshotResolution resolution) {
  switch (resolution) {
    case SnapshotResolution::Minute:
      return 60;
    case SnapshotResolution::Hour:
      return 3600;
    case SnapshotResolution::Day:
      return 86400;
    default:
      return 10;
  }
}

}  // namespace velora::engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/hub/activity_snapshot.h"

namespace velora::engine {

class ActivityRecording;

/// What a recording stores of a segment.
struct SegmentData {
  /// The segment's own totals, given the recording's present ones.
  ActivitySummaryData summary(const ActivitySummaryData& recordingTotals) const;
  void stop(double utcSec, const ActivitySummaryData& recordingTotals);

  std::uint16_t number = 0;
  double startUtcSec = 0;
  std::optional<double> stopUtcSec;
  /// While open, the recording's totals at the start; once stopped, the segment's own.
  ActivitySummaryData totals;

  bool operator==(const SegmentData&) const = default;
};

/// A live view of one lap of a recording.
class ActivityRecordingSegment {
public:
  /// Finished for all but the last segment, which shares the recording's state.
  RecordingState getState() const;
  ActivitySummary getSummary() const;

private:
  friend class ActivityRecording;

  ActivityRecordingSegment(std::shared_ptr<const ActivityRecording> recording, int index)
      : recording_(std::move(recording)), index_(index) {}

  std::shared_ptr<const ActivityRecording> recording_;
  int index_;
};

}  // namespace velora::engine

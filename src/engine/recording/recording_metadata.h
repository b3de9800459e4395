#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/byte_buffer.h"
#include "engine/recording/activity_recording_segment.h"

namespace velora::engine {

/// All that a recording stores apart from its records.
struct RecordingMetadata {
  /// Their number is stored in a signed 16-bit field.
  static constexpr std::size_t kMaxSegments = std::numeric_limits<std::int16_t>::max();

  struct Calibration {
    double utcSec = 0;
    double distanceMeters = 0;

    bool operator==(const Calibration&) const = default;
  };

  ByteBuffer encode() const;
  /// Reads this version and the two before it. None for anything that no recording could have written.
  static std::optional<RecordingMetadata> decode(ByteBuffer blob);

  /// Written by the last commit of a process that ended in good order.
  bool isGracefulShutdown = false;
  double commitUtcSec = 0;
  RecordingState state = RecordingState::Inactive;
  /// The start of the interval in progress; there is one exactly while recording.
  std::optional<double> resumeUtcSec;
  /// Its duration leaves out the interval in progress.
  ActivitySummaryData cumulative;
  std::vector<SegmentData> segments;
  /// The last one made against this run.
  std::optional<Calibration> calibration;
  ByteBuffer calibrationTableAtStart;
  ByteBuffer calibrationTableAtFinish;
  bool autoCalApplied = false;
  double autoCalDistanceMeters = 0;
  bool isLocationMode = false;

  bool operator==(const RecordingMetadata&) const = default;
};

}  // namespace velora::engine

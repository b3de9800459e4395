#pragma once

#include <cstdint>

#include "engine/hub/activity_data.h"

// What a recording's four files hold. Each `durationSec` is the recording's active duration at that record.
namespace velora::engine {

class ByteStream;

struct LocationRecord {
  LocationData locationData;
  double durationSec = 0;

  bool operator==(const LocationRecord&) const = default;
};

struct StepRecord {
  StepData stepData;
  double durationSec = 0;

  bool operator==(const StepRecord&) const = default;
};

struct HybridDataRecord {
  HybridData hybridData;
  double durationSec = 0;

  bool operator==(const HybridDataRecord&) const = default;
};

/// What closed an active interval.
enum class RecordingEventType : std::uint8_t { Finish = 0, Pause = 1 };

/// One closed active interval of a recording.
struct RecordingEventData {
  RecordingEventType type = RecordingEventType::Finish;
  double startTimeUtcSec = 0;
  double endTimeUtcSec = 0;
  /// The active duration before this interval.
  double cumulativeSec = 0;
  std::uint32_t flags = 0;

  bool operator==(const RecordingEventData&) const = default;
};

void writeImage(ByteStream& stream, const LocationRecord& record);
void writeImage(ByteStream& stream, const StepRecord& record);
void writeImage(ByteStream& stream, const HybridDataRecord& record);
void writeImage(ByteStream& stream, const RecordingEventData& event);

void readImage(ByteStream& stream, LocationRecord& record);
void readImage(ByteStream& stream, StepRecord& record);
void readImage(ByteStream& stream, HybridDataRecord& record);
void readImage(ByteStream& stream, RecordingEventData& event);

/// Record files have no checksum, so damage shows only as values that no run produces. In a plausible record the
/// times, places and amounts are finite and small enough to compute with; they may still be wrong.
bool isPlausible(const LocationRecord& record);
bool isPlausible(const StepRecord& record);
bool isPlausible(const HybridDataRecord& record);
bool isPlausible(const RecordingEventData& event);

}  // namespace velora::engine

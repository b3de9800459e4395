/*
 * Defines the byte image of each kind of record and the test that tells a believable record from a
 * damaged one. writeImage() and readImage() of a type mirror each other field by field, and the
 * image must fill the recordSize of its file format, or the records after it would be read from
 * the wrong place. The files carry no checksum, so isPlausible() is what keeps damaged values out.
 */
#include "engine/recording/records.h"

#include <cmath>
#include <limits>

#include "engine/hub/activity_data_layout.h"

namespace velora::engine {

namespace {

// Far beyond any run in seconds, meters or meters per second, yet within an int.
constexpr double kLargestAmount = 1e9;

// The files' headers keep times in 32 bits.
constexpr double kLatestUtcSec = std::numeric_limits<std::uint32_t>::max();

// Negative amounts pass, such as an altitude below sea level. NaN and infinity don't, since their
// comparison is false.
bool isAmount(double value) {
  return std::abs(value) <= kLargestAmount;
}

// A power cut can leave records of zeros, which would date an interval to 1970 or draw the route to latitude 0.
bool isTime(double utcSec) {
  // NaN fails here as well. The upper bound is 4294967295, the last second that 32 bits can hold.
  return utcSec > 0 && utcSec <= kLatestUtcSec;
}

}  // namespace

void writeImage(ByteStream& stream, const LocationRecord& record) {
  // Calls the overload for the inner data, not this function. The duration follows it in the step
  // and hybrid records too.
  writeImage(stream, record.locationData);
  stream.writeFloat(record.durationSec);
}

void readImage(ByteStream& stream, LocationRecord& record) {
  readImage(stream, record.locationData);
  record.durationSec = stream.readFloat();
}

// The poles and the 180th meridian are included. A latitude and longitude of 0 are valid in
// themselves, so a record of zeros is caught by its time alone.
bool isPlausible(const LocationRecord& record) {
  const LocationData& point = record.locationData;
  return isTime(point.baseTimeUtcSec) && isAmount(record.durationSec) &&
         std::abs(point.location.latitudeDegrees) <= 90 && std::abs(point.location.longitudeDegrees) <= 180 &&
         isAmount(point.location.altitudeMeters);
}

void writeImage(ByteStream& stream, const StepRecord& record) {
  writeImage(stream, record.stepData);
  stream.writeFloat(record.durationSec);
}

void readImage(ByteStream& stream, StepRecord& record) {
  readImage(stream, record.stepData);
  record.durationSec = stream.readFloat();
}

bool isPlausible(const StepRecord& record) {
  return isTime(record.stepData.baseTimeUtcSec) && isAmount(record.durationSec);
}

void writeImage(ByteStream& stream, const HybridDataRecord& record) {
  writeImage(stream, record.hybridData);
  stream.writeFloat(record.durationSec);
}

void readImage(ByteStream& stream, HybridDataRecord& record) {
  readImage(stream, record.hybridData);
  record.durationSec = stream.readFloat();
}

// Every amount has to pass, because one absurd distance or speed is enough to reject the whole
// update.
bool isPlausible(const HybridDataRecord& record) {
  const HybridData& update = record.hybridData;
  return isTime(update.baseTimeUtcSec) && isAmount(record.durationSec) && isAmount(update.speedMetersPerSec) &&
         isAmount(update.distanceMeters) && isAmount(update.locationDistanceMeters) &&
         isAmount(update.activeLocationTimeSec);
}

void writeImage(ByteStream& stream, const RecordingEventData& event) {
  stream.writeUInt8(static_cast<std::uint8_t>(event.type));
  // These bytes carry no data but count towards the record's size, so readImage() has to skip just
  // as many.
  stream.writePadding(kGapAfterByte);
  stream.writeFloat(event.startTimeUtcSec);
  stream.writeFloat(event.endTimeUtcSec);
  stream.writeFloat(event.cumulativeSec);
  stream.writeUInt32(event.flags);
}

void readImage(ByteStream& stream, RecordingEventData& event) {
  event.type = static_cast<RecordingEventType>(stream.readUInt8());
  stream.skip(kGapAfterByte);
  event.startTimeUtcSec = stream.readFloat();
  event.endTimeUtcSec = stream.readFloat();
  event.cumulativeSec = stream.readFloat();
  event.flags = stream.readUInt32();
}

// Both times are required: an event whose end is still 0 is refused, and RecordingDB won't store
// it.
bool isPlausible(const RecordingEventData& event) {
  return isTime(event.startTimeUtcSec) && isTime(event.endTimeUtcSec) && isAmount(event.cumulativeSec);
}

}  // namespace velora::engine

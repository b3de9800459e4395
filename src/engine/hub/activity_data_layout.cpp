/*
 * Turns each record into a fixed sequence of bytes and back, one writer and one reader per type. A
 * reader must take the fields in exactly the order and widths of its writer, since the stream
 * holds no names or tags. The header's imageOf and fromImage run these pairs, and fromImage
 * compares only the total size, so two swapped fields of equal width would go unnoticed. It
 * measures that size on a default record, so a writer must produce the same length whatever the
 * values are.
 */
#include "engine/hub/activity_data_layout.h"

namespace velora::engine {

namespace {

// A summary's image has room for its file name, but the name is never stored.
constexpr std::size_t kFileNameSlot = 4;

}  // namespace

// Eight floats fill the 64 bytes of kLocationRawSize, so writeFloat takes eight bytes for each.
// Latitude comes before longitude here, while the image of LocationData has them the other way
// round.
void writeImage(ByteStream& stream, const LocationRaw& fix) {
  stream.writeFloat(fix.utcSec);
  stream.writeFloat(fix.latitudeDegrees);
  stream.writeFloat(fix.longitudeDegrees);
  stream.writeFloat(fix.altitudeMeters);
  stream.writeFloat(fix.horizAccuracyMeters);
  stream.writeFloat(fix.vertAccuracyMeters);
  stream.writeFloat(fix.speed);
  stream.writeFloat(fix.course);
}

// Follows the writer field by field; latitude is read first here too.
void readImage(ByteStream& stream, LocationRaw& fix) {
  fix.utcSec = stream.readFloat();
  fix.latitudeDegrees = stream.readFloat();
  fix.longitudeDegrees = stream.readFloat();
  fix.altitudeMeters = stream.readFloat();
  fix.horizAccuracyMeters = stream.readFloat();
  fix.vertAccuracyMeters = stream.readFloat();
  fix.speed = stream.readFloat();
  fix.course = stream.readFloat();
}

// The sizes add up to kLocationDataSize: 8 for the time, 4 for the type with its gap, 40 for five
// floats, 16 for four integers, 4 for the two short angles, 8 for the signal level, 8 for two more
// integers and 16 for the flags, 104 in all. A flag therefore takes four bytes and needs no
// padding of its own.
void writeImage(ByteStream& stream, const LocationData& point) {
  stream.writeFloat(point.baseTimeUtcSec);
  stream.writeUInt8(static_cast<std::uint8_t>(point.location.type));
  // The type is a single byte, so three more bring the next field to a four-byte boundary, at
  // offset 12.
  stream.writePadding(kGapAfterByte);
  stream.writeFloat(point.location.longitudeDegrees);
  stream.writeFloat(point.location.latitudeDegrees);
  stream.writeFloat(point.location.altitudeMeters);
  stream.writeFloat(point.location.horizAccuracyMeters);
  stream.writeFloat(point.location.vertAccuracyMeters);
  stream.writeUInt32(point.activeTimeMs);
  stream.writeUInt32(point.distanceCm);
  stream.writeUInt32(point.calories);
  stream.writeUInt32(point.speedCMSec);
  stream.writeInt16(point.bearingDegrees);
  stream.writeInt16(point.inclinationDegrees);
  stream.writeFloat(point.signalLevel);
  stream.writeUInt32(point.statusFlags);
  stream.writeUInt32(point.speedGPSCMSec);
  stream.writeBool(point.isInStickyZone);
  stream.writeBool(point.isOnCurve);
  stream.writeBool(point.isInBadAccuracyZone);
  stream.writeBool(point.isTimeoutPoint);
}

// The time and the flags are restored along with the position, so a point comes back without help
// from its neighbours. Longitude has to be read before latitude, as it was written.
void readImage(ByteStream& stream, LocationData& point) {
  point.baseTimeUtcSec = stream.readFloat();
  point.location.type = static_cast<LocationType>(stream.readUInt8());
  // Without this skip each later field would be read three bytes too early.
  stream.skip(kGapAfterByte);
  point.location.longitudeDegrees = stream.readFloat();
  point.location.latitudeDegrees = stream.readFloat();
  point.location.altitudeMeters = stream.readFloat();
  point.location.horizAccuracyMeters = stream.readFloat();
  point.location.vertAccuracyMeters = stream.readFloat();
  point.activeTimeMs = stream.readUInt32();
  point.distanceCm = stream.readUInt32();
  point.calories = stream.readUInt32();
  point.speedCMSec = stream.readUInt32();
  point.bearingDegrees = stream.readInt16();
  point.inclinationDegrees = stream.readInt16();
  point.signalLevel = stream.readFloat();
  point.statusFlags = stream.readUInt32();
  point.speedGPSCMSec = stream.readUInt32();
  point.isInStickyZone = stream.readBool();
  point.isOnCurve = stream.readBool();
  point.isInBadAccuracyZone = stream.readBool();
  point.isTimeoutPoint = stream.readBool();
}

// The time takes 8 bytes, the six short fields 12, and the cadence with its gap 4, which makes the
// 24 of kStepDataSize. The gap comes last, so that a record written after this one starts aligned.
void writeImage(ByteStream& stream, const StepData& step) {
  stream.writeFloat(step.baseTimeUtcSec);
  stream.writeUInt16(step.activeTimeMs);
  stream.writeUInt16(step.distanceCm);
  stream.writeUInt16(step.distanceCmCalibrated);
  stream.writeUInt16(step.speedCmSec);
  stream.writeUInt16(step.calories);
  stream.writeUInt16(step.statusFlags);
  stream.writeUInt8(step.cadenceStepsPerMin);
  stream.writePadding(kGapAfterByte);
}

// The closing skip leaves the stream at the end of the record, ready for whatever follows it.
void readImage(ByteStream& stream, StepData& step) {
  step.baseTimeUtcSec = stream.readFloat();
  step.activeTimeMs = stream.readUInt16();
  step.distanceCm = stream.readUInt16();
  step.distanceCmCalibrated = stream.readUInt16();
  step.speedCmSec = stream.readUInt16();
  step.calories = stream.readUInt16();
  step.statusFlags = stream.readUInt16();
  step.cadenceStepsPerMin = stream.readUInt8();
  stream.skip(kGapAfterByte);
}

// Five floats and four integers make 40 + 16 = 56 bytes, the size in kHybridDataSize. The status
// flags sit between floats, at offset 16, and no gap follows them because alignment stops at four
// bytes.
void writeImage(ByteStream& stream, const HybridData& update) {
  stream.writeFloat(update.baseTimeUtcSec);
  stream.writeFloat(update.speedMetersPerSec);
  stream.writeUInt32(update.statusFlags);
  stream.writeFloat(update.distanceMeters);
  stream.writeFloat(update.locationDistanceMeters);
  stream.writeFloat(update.activeLocationTimeSec);
  stream.writeUInt32(update.locationCount);
  stream.writeUInt32(update.signalLossCount);
  stream.writeUInt32(update.calories);
}

// Assigns each field of the update, so nothing of its former content remains.
void readImage(ByteStream& stream, HybridData& update) {
  update.baseTimeUtcSec = stream.readFloat();
  update.speedMetersPerSec = stream.readFloat();
  update.statusFlags = stream.readUInt32();
  update.distanceMeters = stream.readFloat();
  update.locationDistanceMeters = stream.readFloat();
  update.activeLocationTimeSec = stream.readFloat();
  update.locationCount = stream.readUInt32();
  update.signalLossCount = stream.readUInt32();
  update.calories = stream.readUInt32();
}

// The location's image is nested whole: 32 bytes before it, its own 104, and two floats after it
// give 152. A change to the layout of LocationData therefore changes this image as well.
void writeImage(ByteStream& stream, const ActivitySnapshotData& snapshot) {
  stream.writeFloat(snapshot.timeUtcSec);
  stream.writeBool(snapshot.gpsSignalActiveFlag);
  stream.writeFloat(snapshot.gpsSignalStrength);
  stream.writeFloat(snapshot.speedMetersPerSec);
  stream.writeUInt32(snapshot.cadenceStepsPerMin);
  writeImage(stream, snapshot.locationData);
  stream.writeFloat(snapshot.locationSpeed);
  stream.writeFloat(snapshot.accelSpeed);
}

// Relies on the nested reader consuming exactly what the nested writer produced; otherwise the two
// closing speeds would be read from the wrong place.
void readImage(ByteStream& stream, ActivitySnapshotData& snapshot) {
  snapshot.timeUtcSec = stream.readFloat();
  snapshot.gpsSignalActiveFlag = stream.readBool();
  snapshot.gpsSignalStrength = stream.readFloat();
  snapshot.speedMetersPerSec = stream.readFloat();
  snapshot.cadenceStepsPerMin = stream.readUInt32();
  readImage(stream, snapshot.locationData);
  snapshot.locationSpeed = stream.readFloat();
  snapshot.accelSpeed = stream.readFloat();
}

// Seven floats before and between the counters, five integers and the four-byte slot give 56 + 20
// + 4 + 4 = 84 bytes, the last four counting the third of the paired totals.
void writeImage(ByteStream& stream, const ActivitySummaryData& summary) {
  stream.writeFloat(summary.startTimeUtcSec);
  stream.writeFloat(summary.durationSec);
  stream.writeFloat(summary.activeTimeSec);
  stream.writeUInt32(summary.stepCount);
  stream.writeFloat(summary.distanceMeters);
  stream.writeUInt32(summary.calories);
  stream.writeFloat(summary.deadAccelTimeSec);
  stream.writeFloat(summary.activeLocationTime);
  stream.writeFloat(summary.locationDistance);
  stream.writeFloat(summary.accelDistance);
  stream.writeUInt32(summary.signalLossCount);
  stream.writeUInt32(summary.locationCount);
  stream.writePadding(kFileNameSlot);
}

// Leaves fileName as the caller had it, since the image carries no name. The slot is still
// skipped, so that the stream ends up past the record.
void readImage(ByteStream& stream, ActivitySummaryData& summary) {
  summary.startTimeUtcSec = stream.readFloat();
  summary.durationSec = stream.readFloat();
  summary.activeTimeSec = stream.readFloat();
  summary.stepCount = stream.readUInt32();
  summary.distanceMeters = stream.readFloat();
  summary.calories = stream.readUInt32();
  summary.deadAccelTimeSec = stream.readFloat();
  summary.activeLocationTime = stream.readFloat();
  summary.locationDistance = stream.readFloat();
  summary.accelDistance = stream.readFloat();
  summary.signalLossCount = stream.readUInt32();
  summary.locationCount = stream.readUInt32();
  stream.skip(kFileNameSlot);
}

}  // namespace velora::engine

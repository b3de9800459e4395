/*
 * Pins the byte layout of the stored records, so that a moved or resized field shows up here
 * before it makes existing files unreadable. Each test hands the fields of a fresh record to
 * Layout, which writes a running number into the field and, independently, into the bytes expected
 * at its offset. A final expect compares the two in both directions. Bytes that no call names must
 * be zero, so the record has to start from its defaults.
 */
#include <bit>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/hub/activity_data_layout.h"
#include "engine/recording/records.h"

namespace velora::engine {
namespace {

/// Numbers a record's fields 1, 2, 3… in their stored order, and expects each number at its offset.
template <typename Record>
class Layout {
public:
  // Stored is the type used in the file, which the caller names where it may differ from the
  // field's own. The buffer only grows, and new bytes are zero, so gaps between fields are
  // expected to be zero padding.
  template <typename Stored, typename Field>
  Layout& at(std::size_t offset, Field& field) {
    // The expected bytes are copied from memory as they stand, which yields little-endian order
    // only on such a machine.
    static_assert(std::endian::native == std::endian::little);
    field = static_cast<Field>(++fields_);
    const auto stored = static_cast<Stored>(field);
    expected_.resize(std::max(expected_.size(), offset + sizeof stored));
    std::memcpy(&expected_[offset], &stored, sizeof stored);
    return *this;
  }

  /// Fields of one type that follow one another.
  template <typename Field, typename... Others>
  Layout& from(std::size_t offset, Field& first, Others&... others) {
    // The braced list takes pointers of one type only, so a field of another type does not
    // compile. Five doubles from 12 land at 12, 20, 28, 36 and 44, and end at 52.
    for (Field* field : {&first, &others...}) {
      at<Field>(offset, *field);
      offset += sizeof(Field);
    }
    return *this;
  }

  // Comes last, with the record whose fields were numbered: they were set through references, so
  // it already holds the numbers. The resize adds the zero bytes behind the last field.
  void expect(const Record& record, std::size_t size) {
    expected_.resize(size);
    EXPECT_EQ(imageOf(record), expected_);
    EXPECT_EQ(fromImage<Record>(expected_), record);
  }

private:
  ByteBuffer expected_;
  int fields_ = 0;
};

TEST(RecordLayout, Location) {
  LocationRecord record;
  LocationData& point = record.locationData;
  GeoLocation& place = point.location;
  Layout<LocationRecord>()
      .from(0, point.baseTimeUtcSec)
      .from(8, place.type)
      .from(12, place.longitudeDegrees, place.latitudeDegrees, place.altitudeMeters, place.horizAccuracyMeters,
            place.vertAccuracyMeters)
      .from(52, point.activeTimeMs, point.distanceCm, point.calories, point.speedCMSec)
      .from(68, point.bearingDegrees, point.inclinationDegrees)
      .from(72, point.signalLevel)
      .from(80, point.statusFlags, point.speedGPSCMSec)
      .at<std::int32_t>(92, point.isOnCurve)
      .at<std::int32_t>(100, point.isTimeoutPoint)
      .from(104, record.durationSec)
      .expect(record, 112);
}

TEST(RecordLayout, Step) {
  StepRecord record;
  StepData& step = record.stepData;
  // The six fields from 8 take two bytes each and end at 20, where a field of another group
  // begins.
  Layout<StepRecord>()
      .from(0, step.baseTimeUtcSec)
      .from(8, step.activeTimeMs, step.distanceCm, step.distanceCmCalibrated, step.speedCmSec, step.calories,
            step.statusFlags)
      .from(20, step.cadenceStepsPerMin)
      .from(24, record.durationSec)
      .expect(record, 32);
}

TEST(RecordLayout, Hybrid) {
  HybridDataRecord record;
  HybridData& update = record.hybridData;
  Layout<HybridDataRecord>()
      .from(0, update.baseTimeUtcSec, update.speedMetersPerSec)
      .from(16, update.statusFlags)
      .from(20, update.distanceMeters, update.locationDistanceMeters, update.activeLocationTimeSec)
      .from(44, update.locationCount, update.signalLossCount, update.calories)
      .from(56, record.durationSec)
      .expect(record, 64);
}

TEST(RecordLayout, Event) {
  RecordingEventData event;
  Layout<RecordingEventData>()
      .from(0, event.type)
      .from(4, event.startTimeUtcSec, event.endTimeUtcSec, event.cumulativeSec)
      .from(28, event.flags)
      .expect(event, 32);
}

TEST(RecordLayout, Snapshot) {
  ActivitySnapshotData snapshot;
  // Only the first field of the nested location is numbered, to show where it starts. It takes 104
  // bytes, up to where durationSec stands in a LocationRecord, so the next field is at 32 + 104 =
  // 136.
  Layout<ActivitySnapshotData>()
      .from(0, snapshot.timeUtcSec)
      .at<std::int32_t>(8, snapshot.gpsSignalActiveFlag)
      .from(12, snapshot.gpsSignalStrength, snapshot.speedMetersPerSec)
      .from(28, snapshot.cadenceStepsPerMin)
      .from(32, snapshot.locationData.baseTimeUtcSec)
      .from(136, snapshot.locationSpeed, snapshot.accelSpeed)
      .expect(snapshot, kActivitySnapshotDataSize);
}

TEST(RecordLayout, Summary) {
  ActivitySummaryData summary;
  Layout<ActivitySummaryData>()
      .from(0, summary.startTimeUtcSec, summary.durationSec, summary.activeTimeSec)
      .from(24, summary.stepCount)
      .from(28, summary.distanceMeters)
      .from(36, summary.calories)
      .from(40, summary.deadAccelTimeSec, summary.activeLocationTime, summary.locationDistance, summary.accelDistance)
      .from(72, summary.signalLossCount, summary.locationCount)
      .expect(summary, kActivitySummaryDataSize);
}

TEST(RecordLayout, RawFix) {
  LocationRaw fix;
  Layout<LocationRaw>()
      .from(0, fix.utcSec, fix.latitudeDegrees, fix.longitudeDegrees, fix.altitudeMeters, fix.horizAccuracyMeters,
            fix.vertAccuracyMeters, fix.speed, fix.course)
      .expect(fix, kLocationRawSize);
  // One byte too few yields no record at all, rather than one with its last field half filled.
  EXPECT_EQ(fromImage<LocationRaw>(ByteBuffer(kLocationRawSize - 1)), std::nullopt);
}

}  // namespace
}  // namespace velora::engine

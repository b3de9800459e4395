/*
 * Follows a single recording from start to finish and checks its totals, segments, updates, series
 * and calibration, then the decoding of stored metadata. Time comes from a simulated host, so
 * durations can be compared exactly, while steps and distance get a tolerance. A run advances by
 * active time, which stands still during a pause, and by the clock, which does not; many of the
 * expected numbers come from keeping the two apart.
 */
#include "engine/base/byte_stream.h"
#include "engine/hub/activity_data_layout.h"
#include "tests/engine/recording/recorder_fixture.h"

namespace velora::engine {
namespace {

using testing::ElementsAre;
using Recording = RecorderFixture;

// Notes the active duration and the clock time of each update, the latter counted from the host's
// start. The hook runs last, so a test can act on the recording from inside the callback with the
// update already noted.
struct Listener : ActivityRecordingDelegate {
  void activityRecordingDidUpdateWithSnapshot(ActivityRecording&, const ActivitySnapshot& snapshot) override {
    durations.push_back(snapshot.cumulative.durationSec);
    times.push_back(snapshot.timeUtcSec - test::FakeHost::kStartUtcSec);
    afterEach();
  }

  std::vector<double> durations;
  std::vector<double> times;
  std::function<void()> afterEach = [] {};
};

TEST_F(Recording, LeavesOutWhatHappensBeforeTheStartAndDuringAPause) {
  run(20);
  const auto recording = recorder_->startNewRecording();
  run(60);
  recording->pause();
  run(100);
  recording->resume();
  run(40);
  recording->finish();

  const ActivitySummary totals = recording->getSummary();
  EXPECT_DOUBLE_EQ(totals.durationSec, 100);
  EXPECT_NEAR(totals.stepCount, kStepsPerMin * 100 / 60, 6);
  EXPECT_NEAR(totals.distanceMeters, kMetersPerSec * 100, 15);
  // Each event closes one stretch of activity: its start, its end and the active time gathered
  // before it. The second runs from 20 + 60 + 100 = 180 to 220 and begins at 60 active seconds.
  EXPECT_THAT(stored<RecordingEventData>(recording->getId()),
              ElementsAre(RecordingEventData{RecordingEventType::Pause, kStartUtcSec + 20, kStartUtcSec + 80, 0},
                          RecordingEventData{RecordingEventType::Finish, kStartUtcSec + 180, kStartUtcSec + 220, 60}));
  std::vector<double> resumedAt;
  for (const LocationRecord& record : stored<LocationRecord>(recording->getId())) {
    EXPECT_TRUE(record.locationData.statusFlags & LocationStatus::kRecorded);
    if (record.locationData.statusFlags & LocationStatus::kFirstAfterResume) {
      resumedAt.push_back(record.durationSec);
    }
  }
  // One position alone carries the resume flag, and its active duration continues from the 60
  // seconds reached at the pause.
  EXPECT_THAT(resumedAt, ElementsAre(testing::DoubleNear(60, 3)));
}

TEST_F(Recording, SegmentsAddUpToTheRun) {
  const auto recording = recorder_->startNewRecording();
  run(30);
  const auto second = recording->startSegment();
  run(45);
  const auto first = recording->getSegmentAtIndex(0);

  EXPECT_EQ(first->getState(), RecordingState::Finished);
  EXPECT_EQ(second->getState(), RecordingState::Recording);
  EXPECT_DOUBLE_EQ(second->getSummary().startTimeUtcSec, kStartUtcSec + 30);
  EXPECT_DOUBLE_EQ(second->getSummary().durationSec, 45);
  // Compared exactly, since each step must belong to one segment and be neither lost nor counted
  // twice at the border.
  EXPECT_EQ(first->getSummary().stepCount + second->getSummary().stepCount, recording->getSummary().stepCount);
  EXPECT_DOUBLE_EQ(first->getSummary().distanceMeters + second->getSummary().distanceMeters,
                   recording->getSummary().distanceMeters);
  EXPECT_FALSE(recording->getSegmentAtIndex(2));
  recording->finish();
  EXPECT_FALSE(recording->startSegment());
}

TEST_F(Recording, UpdatesFollowTheActiveDurationOrTheClock) {
  const auto recording = recorder_->startNewRecording();
  Listener listener;
  host_.advance(23);
  // Set at 23 seconds, so the updates for 10 and 20 are not made up for. The pause falls at 35,
  // and 16 more seconds after it reach 51, hence 30, 40 and 50.
  recording->updates().setDelegate(&listener);
  host_.advance(12);
  recording->pause();
  host_.advance(100);
  recording->resume();
  host_.advance(16);
  EXPECT_THAT(listener.durations, ElementsAre(30, 40, 50));

  listener.times.clear();
  recording->updates().setMode(IntervalReferenceMode::UtcSeconds);
  recording->updates().setResolution(SnapshotResolution::Minute);
  recording->pause();
  host_.advance(100);
  // The clock has reached 23 + 12 + 100 + 16 = 151 seconds and goes on to 251, passing 180 and
  // 240. In this mode updates arrive during a pause as well.
  EXPECT_THAT(listener.times, ElementsAre(180, 240));
}

TEST_F(Recording, ADelegateMayFinishAndDeleteTheRun) {
  Listener listener;
  // The run is finished and deleted while its own update is still being delivered, so the caller
  // has to cope with that. No update may follow, though the host has 50 seconds left to go.
  listener.afterEach = [&] {
    recorder_->getCurrentRecording()->finish();
    recorder_->deleteAllActivityRecordings();
  };
  recorder_->startNewRecording()->updates().setDelegate(&listener);
  host_.advance(60);
  EXPECT_THAT(listener.durations, ElementsAre(10));
}

TEST_F(Recording, TheDisplayContextAndTheSeriesGrowWithTheRun) {
  const auto recording = recorder_->startNewRecording();
  const auto context = recording->createDisplayContext();
  EXPECT_FALSE(context->hasData());
  run(25);
  recording->pause();
  stand(100);
  recording->resume();
  run(20);
  EXPECT_TRUE(context->hasData());
  const auto series = recording->getSnapshotsByDuration(SnapshotResolution::TenSeconds, 30, 30);
  // 25 active seconds come before the pause, so the duration of 30 is reached 5 seconds after the
  // resume at 125, which is 130 by the clock.
  EXPECT_DOUBLE_EQ(series.at(0).timeUtcSec, kStartUtcSec + 130);
}

TEST_F(Recording, OnlyAFinishedRunThatTheAccelerometerSawCanCalibrate) {
  const auto whole = recorder_->startNewRecording();
  run(120);
  EXPECT_FALSE(whole->isSuitableForCalibration());
  whole->finish();
  const double strideBefore = strideCm(hub_->currentCalibrationTable());
  EXPECT_TRUE(whole->isSuitableForCalibration());
  // Two minutes are too short for the run to calibrate by itself, so the table stays as it was
  // until a distance is given by hand.
  EXPECT_FALSE(whole->autoCalibrationDistanceMeters());
  EXPECT_EQ(strideCm(hub_->currentCalibrationTable()), strideBefore);
  EXPECT_EQ(whole->calibrateToDistanceMeters(1.2 * whole->getSummary().accelDistance, true), CalibrationResult::Ok);
  EXPECT_GT(strideCm(hub_->currentCalibrationTable()), 1.1 * strideBefore);

  const auto lapsed = recorder_->startNewRecording();
  run(60);
  // Shorter gaps are taken for samples held up in the background.
  host_.advance(400);
  // Motion on both sides of the gap does not make up for it: the run as a whole stays unsuitable.
  run(60);
  lapsed->finish();
  EXPECT_FALSE(lapsed->isSuitableForCalibration());
  EXPECT_FALSE(finishedRun(0)->isSuitableForCalibration());
}

TEST_F(Recording, ALongCleanRunCalibratesTheStrideByItself) {
  const auto recording = finishedRun(400);
  EXPECT_EQ(recording->autoCalibrationDistanceMeters(), recording->getSummary().distanceMeters);
  // Speed times 60 over steps per minute gives metres per step, and the factor 100 turns them into
  // centimetres.
  EXPECT_NEAR(strideCm(hub_->currentCalibrationTable()), 100 * kMetersPerSec * 60 / kStepsPerMin, 5);
}

TEST(RecordingMetadata, ReadsTheOldestVersionAndRefusesNonsenseWithAGoodChecksum) {
  ActivitySummaryData totals;
  totals.distanceMeters = 5000;
  // Written field by field because the order and widths are the format itself; the checksum comes
  // last, as it covers what precedes it.
  ByteStream old;
  old.writeUInt8(5);
  old.writeBool(false);
  old.writeFloat(2000);
  old.writeUInt32(3);
  old.writeBool(false);
  old.writeBuffer(imageOf(totals));
  old.writeInt16(1);
  old.writeUInt8(0xA1);
  old.writeUInt16(0);
  old.writeFloat(1000);
  old.writeFloat(0);
  old.writeBuffer(imageOf(ActivitySummaryData()));
  old.writeBool(true);
  old.writeFloat(2001);
  old.writeFloat(5100);
  old.recordChecksum();

  const auto data = RecordingMetadata::decode(old.bytes());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->cumulative, totals);
  EXPECT_EQ(data->calibration, (RecordingMetadata::Calibration{2001, 5100}));
  // Encoding what was read from the old layout and decoding it again must lose nothing.
  EXPECT_EQ(RecordingMetadata::decode(data->encode()), data);

  // Each copy is encoded after it is spoiled, so its checksum is right and only a check of the
  // contents can refuse it. The plus signs turn the lambdas into plain function pointers, giving
  // the list one type.
  for (const auto spoil : {+[](RecordingMetadata& copy) { copy.segments.clear(); },
                           +[](RecordingMetadata& copy) { copy.state = RecordingState::Recording; },
                           +[](RecordingMetadata& copy) { copy.cumulative.durationSec = std::nan(""); }}) {
    RecordingMetadata copy = *data;
    spoil(copy);
    EXPECT_FALSE(RecordingMetadata::decode(copy.encode()));
  }
}

}  // namespace
}  // namespace velora::engine

#include <cmath>
#include <filesystem>

#include <QFile>

#include "engine/activity_engine.h"
#include "engine/recording/activity_recorder.h"
#include "model/settings/settings_keys.h"
#include "model/store/sqlite.h"
#include "platform/folders.h"
#include "platform/hardware/hardware_services.h"
#include "platform/user_defaults.h"
#include "tests/model/records/records_fixture.h"

namespace velora::model {
namespace {

using engine::ActivityEngine;

/// With the real engine and the simulated runner.
struct RecordedWorkout : RecordsFixture {
  RecordedWorkout() {
    ActivityEngine::create(platform::EngineHost::shared());
    ActivityEngine::getActivityMonitor()->startMonitoringWithUpdateInterval(1);
  }
  ~RecordedWorkout() override { ActivityEngine::destroy(); }

  static engine::ActivityRecorder& recorder() { return *ActivityEngine::getActivityRecorder(); }
  void wait(double seconds) { online.platform.loop.advance(seconds); }

  static Ref<Workout> start() {
    const Ref<Workout> run = Workout::currentOrNewWorkout();
    run->recordingID = QString::fromStdString(recorder().startNewRecording()->getId());
    return run;
  }

  Ref<Workout> record(double seconds) {
    const Ref<Workout> run = start();
    wait(seconds);
    run->recording()->finish();
    return run;
  }

  platform::HardwareServices hardware{online.platform.options()};
};

TEST_F(RecordedWorkout, FindsTheRunInProgressAndThrowsAwayAnOrphanRecording) {
  const std::string orphan = recorder().startNewRecording()->getId();
  Workout::currentOrNewWorkout();
  EXPECT_FALSE(recorder().getCurrentRecording());
  EXPECT_FALSE(recorder().getRecordingWithId(orphan));

  const Ref<Workout> run = start();
  EXPECT_EQ(Workout::currentOrNewWorkout(), run);
}

TEST_F(RecordedWorkout, AFinishedRunWhoseTotalsWereNeverSavedIsCompletedAtLaunch) {
  const double meters = record(600)->recording()->getSummary().distanceMeters;
  const std::string tooShort = record(0.5)->recordingID().toStdString();
  reopen();
  Workout::removeInvalidWorkouts();

  ASSERT_EQ(Workout::count(), 1u);
  const Ref<Workout> run = Workout::lastWorkout();
  EXPECT_EQ(run->distance(), meters);
  EXPECT_NEAR(run->duration(), 600, 1);
  EXPECT_NEAR(run->fastest1KTime(), 1000 / run->averageSpeed(), 30);
  EXPECT_FALSE(run->fastest5KTime.isSet());
  EXPECT_FALSE(recorder().getRecordingWithId(tooShort));
}

// Ended while nothing could be stored, as on a full disk: the row has no length, though the recording has ended. One
// whose recording never reached the disk is gone for good, and the launch learns when it began.
TEST_F(RecordedWorkout, ARunEndedUnsavedIsCompletedAndOneWithoutItsRecordingIsNamed) {
  const QString ended = record(600)->recordingID();
  const Ref<Workout> gone = record(300);
  ASSERT_EQ(recorder().deleteRecordingWithId(gone->recordingID().toStdString()), engine::DeleteRecordingResult::Ok);
  const platform::Date goneStart = gone->date();
  const Ref<Workout> inProgress = start();
  wait(60);
  ASSERT_TRUE(Workout::save());
  reopen();

  const std::vector<Ref<Workout>> completed = Workout::completeRunsEndedUnsaved();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]->recordingID(), ended);
  EXPECT_NEAR(completed[0]->duration(), 600, 1);
  EXPECT_GT(completed[0]->distance(), 1000);
  EXPECT_FALSE(completed[0]->hasChanges());
  EXPECT_EQ(Workout::runsAwaitingServiceList(), std::set{ended}) << "its upload may have gone through";
  EXPECT_EQ(inProgress->duration(), 0);
  EXPECT_TRUE(Workout::completeRunsEndedUnsaved().empty());

  recorder().getCurrentRecording()->finish();
  EXPECT_EQ(Workout::removeInvalidWorkouts(), std::vector{goneStart});
  EXPECT_EQ(Workout::count(), 2u);
}

// As when the disk failed during a run before its row or its recording reached it whole: only an unreadable recording
// is left, and the launch learns when the run began. One whose run has a row is left to that row.
TEST_F(RecordedWorkout, ARunOfWhichOnlyADamagedRecordingIsLeftIsNamed) {
  const Ref<Workout> kept = record(600);
  ASSERT_TRUE(Workout::save());
  const auto lost = recorder().startNewRecording();
  const double lostStartSec = lost->getSummary().startTimeUtcSec;
  wait(60);
  const std::string lostID = lost->getId();
  ActivityEngine::destroy();
  for (const QString& id : {QString::fromStdString(lostID), kept->recordingID()}) {
    QFile metadata(platform::Folders::shared().documents(u"activity/ar/md/"_s + id));
    ASSERT_TRUE(metadata.open(QIODevice::WriteOnly | QIODevice::Truncate));
  }
  reopen();
  ActivityEngine::create(platform::EngineHost::shared());

  EXPECT_FALSE(recorder().getCurrentRecording());
  EXPECT_FALSE(Workout::lastWorkout()->recording());
  EXPECT_EQ(Workout::startsOfRunsLostWithTheirRecordings(),
            std::vector{platform::Date::since1970(std::floor(lostStartSec))});
  EXPECT_EQ(Workout::count(), 1u);
}

// As when the disk failed or lost its power soon after runs had ended, before it wrote out their records, though their
// rows reached it: each run is named once, with whether anything of its route and splits is left.
TEST_F(RecordedWorkout, FinishedRunsWhoseRecordsTheDiskLostAreNamedOnce) {
  EXPECT_TRUE(Workout::runsWithLostRecords().empty()) << "the first launch has no runs";
  std::vector<Ref<Workout>> runs;
  for (int i = 0; i < 5; ++i) {
    runs.push_back(record(300));
    ASSERT_TRUE(runs.back()->fillTotalsFromRecording());
    wait(60);
  }
  ASSERT_TRUE(Workout::save());
  const Ref<Workout> inProgress = start();
  wait(60);
  const auto records = [](const Ref<Workout>& run, const QString& kind) {
    return platform::Folders::shared().documents(u"activity/ar/%1/%2"_s.arg(kind, run->recordingID())).toStdString();
  };
  ActivityEngine::destroy();
  std::filesystem::resize_file(records(runs[1], u"st"_s), std::filesystem::file_size(records(runs[1], u"st"_s)) / 2);
  for (const QString& kind : {u"st"_s, u"hy"_s, u"lo"_s, u"ev"_s}) {
    std::filesystem::resize_file(records(runs[2], kind), 0);
    std::filesystem::resize_file(records(inProgress, kind), 0);
  }
  std::filesystem::resize_file(records(runs[3], u"md"_s), 10);
  // Outdoors, all of its steps kept but not all of its positions.
  std::filesystem::resize_file(records(runs[4], u"lo"_s), std::filesystem::file_size(records(runs[4], u"lo"_s)) / 2);
  reopen();
  ActivityEngine::create(platform::EngineHost::shared());

  ASSERT_TRUE(recorder().getCurrentRecording()->hasLostRecords());
  using Lost = Workout::RunWithLostRecords;
  EXPECT_EQ(Workout::runsWithLostRecords(),
            (std::vector<Lost>{
                {runs[4]->date(), false}, {runs[3]->date(), true}, {runs[2]->date(), true}, {runs[1]->date(), false}}));
  EXPECT_EQ(runs[1]->duration(), runs[0]->duration()) << "the totals stand";
  const Ref<Workout> ended = Workout::currentOrNewWorkout();
  ASSERT_EQ(ended->recordingID(), inProgress->recordingID());
  ended->recording()->finish();
  ended->duration = 60.0;
  ASSERT_TRUE(Workout::save());
  reopen();
  EXPECT_TRUE(Workout::runsWithLostRecords().empty()) << "the run taken up was told of as it was";

  // A version that kept no mark had seen all but the newest run.
  platform::UserDefaults::standard().remove(kUDRecordsCheckedThrough);
  EXPECT_EQ(Workout::runsWithLostRecords(), (std::vector<Lost>{{inProgress->date(), true}}));
  EXPECT_TRUE(Workout::runsWithLostRecords().empty()) << "and is not named again";
}

// As after a damaged database, or a run whose end was never written: the recordings are all that is left of some runs.
TEST_F(RecordedWorkout, RunsWhoseRecordsAreLostComeBackFromTheirRecordingsOnce) {
  const Ref<Workout> kept = record(600);
  const Ref<Workout> lost = record(900);
  const std::string tooShort = record(0.5)->recordingID().toStdString();
  const Ref<Workout> pulled = Workout::newWorkoutWithID(7);
  pulled->recordingID = u"7"_s;
  for (const Ref<Workout>& run : {kept, lost}) {
    ASSERT_TRUE(run->fillTotalsFromRecording());
  }
  lost->notes = u"hills"_s;
  ASSERT_TRUE(Workout::save());
  const QString lostID = lost->recordingID();
  const double lostMeters = lost->distance();
  const double lostStart = lost->recording()->getSummary().startTimeUtcSec;
  database.reset();
  model::SqliteDatabase(platform::Folders::shared().documents(u"merged_model.sqlite"_s))
      .execute("DELETE FROM Workout WHERE recordingID != '" + kept->recordingID().toStdString() +
               "' AND serviceID = 0");
  reopen();

  EXPECT_EQ(Workout::bringBackRunsFromRecordings(), 1u);
  EXPECT_EQ(Workout::bringBackRunsFromRecordings(), 0u);
  reopen();
  EXPECT_EQ(Workout::count(), 3u);
  const Ref<Workout> back = Workout::first([&](const Workout& run) { return run.recordingID == lostID; });
  ASSERT_TRUE(back);
  EXPECT_EQ(back->distance(), lostMeters);
  EXPECT_NEAR(back->duration(), 900, 1);
  EXPECT_TRUE(back->fastest1KTime.isSet());
  EXPECT_EQ(back->date(), platform::Date::since1970(lostStart));
  EXPECT_EQ(back->runMode(), VLRunMode::Outdoors);
  EXPECT_EQ(back->workoutMode(), VLWorkoutMode::Basic);
  EXPECT_FALSE(back->notes.isSet());
  EXPECT_FALSE(back->synced());
  // Too short to be a run, it is left as it is rather than thrown away.
  EXPECT_TRUE(recorder().getRecordingWithId(tooShort));
}

// The phone stopped during a run whose record could not be stored, as on a read-only database: the run is taken up
// again, rather than its recording thrown away as one that belongs to no run.
TEST_F(RecordedWorkout, ARunInProgressWhoseRecordIsLostIsTakenUpAgain) {
  const QString id = start()->recordingID();
  wait(300);
  database.reset();
  model::SqliteDatabase(platform::Folders::shared().documents(u"merged_model.sqlite"_s)).execute("DELETE FROM Workout");
  reopen();
  ASSERT_EQ(Workout::count(), 0u);

  EXPECT_EQ(Workout::bringBackRunsFromRecordings(), 1u);
  const Ref<Workout> run = Workout::currentOrNewWorkout();
  EXPECT_EQ(run->recordingID(), id);
  ASSERT_TRUE(run->recording());
  EXPECT_TRUE(run->recording()->isActive());
  EXPECT_EQ(run->date(), platform::Date::since1970(run->recording()->getSummary().startTimeUtcSec));
  EXPECT_TRUE(Workout::runsAwaitingServiceList().empty()) << "a run in progress has not been uploaded";
  reopen();
  EXPECT_EQ(Workout::bringBackRunsFromRecordings(), 0u);
  EXPECT_EQ(Workout::count(), 1u);
}

TEST_F(RecordedWorkout, ARunFromTheServiceNeverTakesALocalRecordingWithIt) {
  // A recording's id is its start time in hexadecimal, which at this moment has no letters.
  ActivityEngine::destroy();
  wait(platform::Date::since1970(0x7000'0000) - platform::Date::now());
  ActivityEngine::create(platform::EngineHost::shared());
  const Ref<Workout> local = record(5);
  const Ref<Workout> pulled = Workout::newWorkoutWithID(local->recordingID().toLongLong());
  pulled->recordingID = local->recordingID;
  ASSERT_TRUE(pulled->synced());
  EXPECT_FALSE(pulled->recording());
  pulled->deleteObject();
  EXPECT_TRUE(local->recording());
  local->deleteObject();
  EXPECT_TRUE(recorder().getAllRecordingIds().empty());
}

TEST_F(RecordedWorkout, SnapshotsReachTheEndOfARunWithAPause) {
  const Ref<Workout> run = start();
  wait(60);
  run->recording()->pause();
  wait(300);
  run->recording()->resume();
  wait(60);
  run->recording()->finish();
  const auto snapshots = run->activitySnapshotsWithResolution(0);
  ASSERT_FALSE(snapshots.empty());
  EXPECT_GE(snapshots.back().cumulative.durationSec, 110);
}

TEST_F(RecordedWorkout, CalibrationCorrectsTheRunOrChangesNothing) {
  ActivityEngine::setOption(engine::EngineOption::LocationMode, "2");
  EXPECT_FALSE(record(20)->eligibleForCalibration());
  const Ref<Workout> run = record(600);
  ASSERT_TRUE(run->fillTotalsFromRecording());
  ASSERT_TRUE(run->eligibleForCalibration());

  EXPECT_FALSE(run->calibrateWithDistance(-5));
  EXPECT_EQ(run->distance(), run->recordedDistance());
  const double trueMeters = run->distance() * 1.05;
  ASSERT_TRUE(run->calibrateWithDistance(trueMeters));
  EXPECT_EQ(run->distance(), trueMeters);
  EXPECT_EQ(Workout::lastCalibratedWorkout(), run);
  EXPECT_EQ(lastRunCalibrationID().toText(), run->recordingID());
  EXPECT_FALSE(managedObjectContext().hasChanges());
}

}  // namespace
}  // namespace velora::model

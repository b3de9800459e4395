/*
 * Takes the recorder through starts, shutdowns, full disks and damaged files, and checks which run
 * comes back and in what state. The tests drive a simulated host and often stop the engine, change
 * its files on disk and launch it again, in that order, so that the new launch has only the disk
 * to go by. A run is spread over several folders under the same id: its metadata with the totals
 * in one, its records in others. Much of what is checked concerns these parts disagreeing.
 */
#include "support/engine/full_disk.h"
#include "tests/engine/recording/recorder_fixture.h"

namespace velora::engine {
namespace {

using testing::ElementsAre;
using Recorder = RecorderFixture;

TEST_F(Recorder, KeepsOneRecordingActiveAndListsFinishedOnesNewestFirst) {
  const auto first = recorder_->startNewRecording();
  EXPECT_EQ(first->getId(), "4e0f251d");
  // This preference names the run in progress; it has to vanish once no run is active, as checked
  // below.
  EXPECT_EQ(prefs_.getString("ar.ip"), first->getId());
  EXPECT_EQ(recorder_->startNewRecording(), nullptr);
  EXPECT_EQ(recorder_->deleteRecordingWithId(first->getId()), DeleteRecordingResult::IsActive);
  first->finish();
  const ActivitySummary second = finishedRun(30)->getSummary();
  EXPECT_FALSE(prefs_.keyExists("ar.ip"));

  relaunch();
  EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
  EXPECT_THAT(recorder_->getAllRecordingIds(), ElementsAre("4e0f251e", "4e0f251d"));
  EXPECT_EQ(recorder_->getRecordingWithId("4e0f251e")->getSummary(), second);
  EXPECT_EQ(recorder_->getRecordingWithId("4e0f251f"), nullptr);
}

TEST_F(Recorder, DeletesOnlyWhatItIsAskedTo) {
  const auto old = finishedRun(20);
  const auto active = recorder_->startNewRecording();
  // Ids become file names, so one that could climb out of the folder is refused. From
  // activity/ar/md the last of these would reach activity/pr.d, the preferences file.
  for (const char* id : {"", "..", "../../pr.d"}) {
    EXPECT_EQ(recorder_->deleteRecordingWithId(id), DeleteRecordingResult::InvalidId);
  }
  recorder_->deleteAllActivityRecordings();

  // A handle that outlives its recording stays usable but turns inactive and offers no display
  // context.
  EXPECT_EQ(old->getState(), RecordingState::Inactive);
  EXPECT_EQ(old->createDisplayContext(), nullptr);
  // Each folder must hold exactly one file, that of the active run: deleting everything spares it
  // and leaves nothing of the old one.
  for (const std::string folder : {"md", "lo", "st", "hy", "ev"}) {
    EXPECT_THAT(*listFolder(host_.documentsPath("activity/ar/" + folder)),
                ElementsAre(host_.documentsPath("activity/ar/" + folder) / active->getId()));
  }
  run(30);
  EXPECT_GT(active->getSummary().stepCount, 70U);
}

TEST_F(Recorder, ARunGoesOnAcrossAGracefulShutdownInTheStateItHad) {
  const auto before = recorder_->startNewRecording();
  run(25);
  before->startSegment();
  quit();
  // The old handle is cut off by the shutdown, so this call must not change the run that the next
  // launch picks up.
  before->resume();
  EXPECT_EQ(before->getState(), RecordingState::Inactive);
  host_.advance(100);
  launch();

  auto after = recorder_->getCurrentRecording();
  EXPECT_EQ(after->getState(), RecordingState::Recording);
  EXPECT_EQ(after->getNumberOfSegments(), 2);
  run(25);
  after->pause();
  const ActivitySummary totals = after->getSummary();
  // The 100 seconds while the engine was down count as well, because the run was never paused: 25
  // + 100 + 25 = 150.
  EXPECT_DOUBLE_EQ(totals.durationSec, 150);
  EXPECT_GT(totals.stepCount, before->getSummary().stepCount + 50);

  relaunch();
  EXPECT_EQ(recorder_->getCurrentRecording()->getState(), RecordingState::Paused);
  EXPECT_EQ(recorder_->getCurrentRecording()->getSummary(), totals);
}

TEST_F(Recorder, AFailedStartBlocksNothing) {
  // A start that cannot be stored yields no recording at all, and must not leave a half-made one
  // that would block the next start.
  EXPECT_EQ(test::onFullDisk(0, [&] { return recorder_->startNewRecording(); }), nullptr);
  EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
  EXPECT_NE(recorder_->startNewRecording(), nullptr);
}

TEST_F(Recorder, ARunEndedOnAFullDiskIsStoredFinishedAsSoonAsThereIsRoom) {
  enum class Room { BeforeTheNextTry, AtTheShutdown, Never };
  // In each round the disk fills up at 30 seconds and the run ends at 45. The rounds differ in
  // when room returns: while the engine still retries, just before it shuts down, or only after it
  // has shut down.
  for (const Room room : {Room::BeforeTheNextTry, Room::AtTheShutdown, Room::Never}) {
    SCOPED_TRACE(static_cast<int>(room));
    const auto recording = recorder_->startNewRecording();
    run(30);
    // Held in an optional so that the full disk can be ended at a chosen moment; resetting it a
    // second time does nothing.
    std::optional<test::FullDisk> disk(std::in_place, 0);
    run(15);
    recording->finish();
    host_.advance(25);
    const bool stillRefused = recording->isFailingToStore();
    if (room == Room::BeforeTheNextTry) {
      disk.reset();
      // Ten more seconds are enough for another try at storing to come round.
      host_.advance(10);
      EXPECT_FALSE(recording->isFailingToStore());
    } else if (room == Room::AtTheShutdown) {
      disk.reset();
    }
    quit();
    // Matters for the round in which there was never room: the shutdown has failed to store
    // anything, and the disk is freed just for the next launch.
    disk.reset();
    EXPECT_TRUE(stillRefused);
    launch();

    // Never ended, it would come back to be resumed.
    EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
    const auto stored = recorder_->getRecordingWithId(recording->getId());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getState(), RecordingState::Finished);
    // Nothing at all could be written: the run ends where its records and totals were last stored.
    EXPECT_DOUBLE_EQ(stored->getSummary().durationSec, room == Room::Never ? 30 : 45);
    EXPECT_FALSE(fileExists(host_.documentsPath("activity/ar/md") / (recording->getId() + ".mark")));
  }
}

// As on a full disk whose last pages the records could still fill: the totals stopped being stored a while before the
// end, and only the mark of the end was made.
TEST_F(Recorder, ARunEndedOnAFullDiskComesBackEndedWithAllThatItsRecordsHold) {
  // The active time is 31 + 20 + 20 = 71 seconds with a pause of 30 in between, while the metadata
  // kept aside knows only the first 31. The rest has to be rebuilt from the records.
  const auto recording = recorder_->startNewRecording();
  const std::filesystem::path metadata = host_.documentsPath("activity/ar/md") / recording->getId();
  run(31);
  const auto lastStored = readFile(metadata);
  run(20);
  recording->pause();
  host_.advance(30);
  recording->resume();
  run(20);
  recording->pause();
  recording->finish();
  const ActivitySummary whole = recording->getSummary();
  quit();
  // Must follow the shutdown, which could otherwise write the full totals over the old image. The
  // empty mark file beside it is then the sole sign that the run had ended.
  ASSERT_TRUE(lastStored && writeFileAtomically(metadata, *lastStored));
  ASSERT_TRUE(EngineFile(metadata.string() + ".mark", EngineFile::OpenMode::Write).close());
  launch();

  EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
  const auto stored = recorder_->getRecordingWithId(recording->getId());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->getState(), RecordingState::Finished);
  const ActivitySummary back = stored->getSummary();
  EXPECT_DOUBLE_EQ(back.durationSec, whole.durationSec);
  // Steps and distance are rebuilt from records and may differ a little, whereas the duration has
  // to match exactly.
  EXPECT_NEAR(back.stepCount, whole.stepCount, 3);
  EXPECT_NEAR(back.distanceMeters, whole.distanceMeters, 0.02 * whole.distanceMeters);
  EXPECT_EQ(stored->getNumberOfSegments(), 1);
  // Stored as ended now, and the mark gone with that.
  relaunch();
  EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
  EXPECT_DOUBLE_EQ(recorder_->getRecordingWithId(recording->getId())->getSummary().durationSec, whole.durationSec);
  EXPECT_FALSE(fileExists(metadata.string() + ".mark"));
}

// As on a disk that failed or lost its power before it wrote out the steps, though the totals that count them reached
// it: the run comes back as far as its totals, and knows that its records fall short, and whether any are left.
TEST_F(Recorder, ARunWhoseDiskLostItsStepsKnowsIt) {
  const std::string id = recorder_->startNewRecording()->getId();
  run(31);
  relaunch();
  // Checked on intact files first, so that the loss reported later can come only from the
  // shortened file.
  EXPECT_FALSE(recorder_->getCurrentRecording()->hasLostRecords());
  quit();
  const std::filesystem::path steps = host_.documentsPath("activity/ar/st") / id;
  std::filesystem::resize_file(steps, std::filesystem::file_size(steps) / 2);
  launch();

  const auto back = recorder_->getCurrentRecording();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->hasLostRecords());
  EXPECT_FALSE(back->hasKeptNoRecords());
  // The step total comes from the metadata and survives the loss of half the step records.
  EXPECT_GT(back->getSummary().stepCount, 50U);
  quit();
  std::filesystem::resize_file(steps, 0);
  launch();
  EXPECT_FALSE(recorder_->getCurrentRecording()->hasKeptNoRecords()) << "its route is left";
  quit();
  // With steps and positions both emptied, no records are left, and the answer changes.
  std::filesystem::resize_file(host_.documentsPath("activity/ar/lo") / id, 0);
  launch();
  EXPECT_TRUE(recorder_->getCurrentRecording()->hasKeptNoRecords());
}

// An outdoor run whose disk kept its steps but not all of its positions: its totals count the positions that were
// written, so it knows that its route falls short too. Pauses, a lost signal, a new segment and a restart lose none.
TEST_F(Recorder, ARunWhoseDiskLostOnlyItsPositionsKnowsIt) {
  const auto recording = recorder_->startNewRecording();
  const std::string id = recording->getId();
  run(21);
  recording->pause();
  run(5);
  recording->resume();
  // From here the host delivers no positions, as when the signal is lost; the run itself goes on.
  hasFixes_ = false;
  run(12);
  hasFixes_ = true;
  run(15);
  recording->startSegment();
  run(12);
  relaunch();
  run(12);
  relaunch();
  // The baseline: none of the interruptions above may pass for a loss, or the check after the cut
  // would prove nothing.
  ASSERT_FALSE(recorder_->getCurrentRecording()->hasLostRecords());
  const std::uint32_t positions = recorder_->getCurrentRecording()->getSummary().locationCount;
  EXPECT_GT(positions, 15U);
  quit();
  const std::filesystem::path route = host_.documentsPath("activity/ar/lo") / id;
  // Only the route is cut, to three quarters, so the loss has to show from the positions alone.
  std::filesystem::resize_file(route, std::filesystem::file_size(route) * 3 / 4);
  launch();

  const auto back = recorder_->getCurrentRecording();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->hasLostRecords());
  EXPECT_FALSE(back->hasKeptNoRecords()) << "its steps are left";
  EXPECT_EQ(back->getSummary().locationCount, positions) << "the totals stand";
  back->finish();
  relaunch();
  EXPECT_TRUE(recorder_->getRecordingWithId(id)->hasLostRecords()) << "and it is known once the run has ended";
}

TEST_F(Recorder, AnUnreadableRunIsSetAsideWithItsRecords) {
  const std::string id = recorder_->startNewRecording()->getId();
  run(30);
  quit();
  // Cuts the metadata short while the engine is down, so that it can no longer be decoded. The run
  // is then neither resumed nor listed, but its file is renamed and its step records stay
  // readable.
  std::filesystem::resize_file(host_.documentsPath("activity/ar/md") / id, 100);
  launch();

  EXPECT_EQ(recorder_->getCurrentRecording(), nullptr);
  EXPECT_EQ(recorder_->getRecordingWithId(id), nullptr);
  EXPECT_TRUE(fileExists(setAsidePath(host_.documentsPath("activity/ar/md") / id)));
  EXPECT_FALSE(stored<StepRecord>(id).empty());
}

TEST_F(Recorder, FindsTheRunInProgressWithoutThePreferences) {
  // A finished run is there too, so the search has to tell the active one apart by its stored
  // state and not just take whatever it finds.
  finishedRun(5);
  const std::string id = recorder_->startNewRecording()->getId();
  quit();
  deleteFile(host_.documentsPath("activity/pr.d"));
  launch();
  ASSERT_NE(recorder_->getCurrentRecording(), nullptr);
  EXPECT_EQ(recorder_->getCurrentRecording()->getId(), id);
}

}  // namespace
}  // namespace velora::engine

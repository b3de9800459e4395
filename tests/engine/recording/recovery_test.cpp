#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temporary_folder.h"
#include "tests/engine/recording/recorder_fixture.h"

namespace velora::engine {
namespace {

namespace fs = std::filesystem;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

class Recovery : public RecorderFixture {
protected:
  /// Has a child process start or resume the run, and kills it in mid-stride. Answers the whole seconds it had run.
  int runInChildUntilKilled(std::chrono::microseconds delay) {
    void* page = mmap(nullptr, sizeof(std::atomic_int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto& secondsRun = *new (page) std::atomic_int(0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
      launch();
      recorder_->startNewRecording();
      recorder_->getCurrentRecording()->resume();
      for (; getppid() == parent; ++secondsRun) {
        run(1);
      }
      _exit(0);
    }
    if (child < 0) {
      throw std::system_error(errno, std::generic_category());
    }
    int status = 0;
    while (secondsRun == 0 && waitpid(child, &status, WNOHANG) == 0) {
      std::this_thread::yield();
    }
    if (secondsRun > 0) {
      std::this_thread::sleep_for(delay);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const int seconds = secondsRun;
    munmap(page, sizeof(std::atomic_int));
    return seconds;
  }

  /// Asks of every run all that the application would.
  void useEverything() {
    if (const auto active = recorder_->getCurrentRecording()) {
      active->resume();
      run(2);
      active->startSegment();
      active->finish();
    }
    for (const std::string& id : recorder_->getAllRecordingIds()) {
      const auto recording = recorder_->getRecordingWithId(id);
      if (!recording) {
        continue;
      }
      const ActivitySummary totals = recording->getSummary();
      recording->getSnapshotsByDuration(SnapshotResolution::TenSeconds, 0, totals.durationSec);
      recording->getSnapshotsByTime(SnapshotResolution::TenSeconds, totals.startTimeUtcSec, host_.nowUtcSec());
      recording->getSnapshotAtDistance(totals.distanceMeters / 2);
      recording->calibrateToDistanceMeters(totals.distanceMeters, true);
      const auto route = recording->createDisplayContext();
      route->setViewport(route->suggestRegion({320, 480}), {0, 0, 320, 480});
      route->getDisplayFragments();
      EXPECT_TRUE(recording->writeAsGPXToFilename(host_.root / "run.gpx", {}));
      // A changed byte may move a point, but no reader of the file can take in a number that is not one.
      const std::string gpx = test::contentsOf(host_.root / "run.gpx");
      EXPECT_THAT(gpx, Not(AnyOf(HasSubstr("nan"), HasSubstr("inf"))));
    }
  }

  /// By turns cut short, with bytes swapped (which gets past a checksum) and with bytes changed.
  ByteBuffer damaged(ByteBuffer bytes, int trial) {
    if (trial % 3 == 0) {
      bytes.resize(trial == 0 ? 0 : random_() % bytes.size());
      return bytes;
    }
    for (int change = 0; change < trial; ++change) {
      std::uint8_t& byte = bytes[random_() % bytes.size()];
      if (trial % 3 == 1) {
        std::swap(byte, bytes[random_() % bytes.size()]);
      } else {
        byte = static_cast<std::uint8_t>(random_());
      }
    }
    return bytes;
  }

  std::mt19937 random_{7};
};

TEST_F(Recovery, AKilledProcessReopensItsRunPausedAndLosesAtMostTenSeconds) {
  constexpr int kKills = 25;
  // The fixture's runner starts from the same place in every child, which GPS would take for a leap.
  hasFixes_ = false;
  ActivitySummary before;
  for (int kill = 1; kill <= kKills; ++kill) {
    quit();
    const int secondsRun = runInChildUntilKilled(std::chrono::microseconds(random_() % 40'000));
    host_.advance(secondsRun + 60);
    launch();

    const auto recording = recorder_->getCurrentRecording();
    ASSERT_NE(recording, nullptr);
    ASSERT_EQ(recording->getState(), RecordingState::Paused);
    EXPECT_FALSE(recording->hasLostRecords()) << "no kill of the process loses a record";
    const ActivitySummary after = recording->getSummary();
    const double keptSec = after.durationSec - before.durationSec;
    EXPECT_GE(keptSec, secondsRun - 10);
    EXPECT_LE(keptSec, secondsRun + 1);
    EXPECT_NEAR(after.stepCount - before.stepCount, keptSec * kStepsPerMin / 60, 8);
    // Only the step that was on its way at the last commit may be in the file and not in the totals.
    EXPECT_NEAR(stored<StepRecord>(recording->getId()).size(), after.stepCount, 2 * kill);
    EXPECT_EQ(std::ssize(stored<RecordingEventData>(recording->getId())), kill);
    before = after;
  }
  useEverything();
}

TEST_F(Recovery, AnyFileMayBeCutShortOrChanged) {
  constexpr int kTrialsPerFile = 40;
  finishedRun(40);
  const auto paused = recorder_->startNewRecording();
  run(20);
  paused->pause();
  quit();
  const fs::path folder = host_.documentsPath("activity");
  const fs::path sound = host_.root / "sound";
  fs::copy(folder, sound, fs::copy_options::recursive);

  for (const auto& entry : fs::recursive_directory_iterator(sound)) {
    for (int trial = 0; entry.is_regular_file() && trial < kTrialsPerFile; ++trial) {
      SCOPED_TRACE(entry.path().string() + ", trial " + std::to_string(trial));
      const ByteBuffer bytes = damaged(*readFile(entry.path()), trial);
      fs::remove_all(folder);
      fs::copy(sound, folder, fs::copy_options::recursive);
      ASSERT_TRUE(writeFileAtomically(folder / entry.path().lexically_relative(sound), bytes));

      launch();
      useEverything();
      const bool isMetadata = entry.path().parent_path().filename() == "md";
      EXPECT_GE(recorder_->getAllRecordingIds().size(), isMetadata ? 1U : 2U);
      EXPECT_NE(recorder_->startNewRecording(), nullptr);
      quit();
    }
  }
}

}  // namespace
}  // namespace velora::engine

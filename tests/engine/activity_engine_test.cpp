/*
 * Checks the life of the one engine that the static functions of ActivityEngine share: creation,
 * options, and destruction, which must stop what the engine started on its host. Because that
 * engine outlives a test body, the fixture destroys it after each test. Data that should survive
 * goes through the fake host's folders, which last as long as the test.
 */
#include "engine/activity_engine.h"

#include <gmock/gmock.h>

#include "engine/hub/activity_processor.h"
#include "support/engine/fake_host.h"

namespace velora::engine {
namespace {

using enum EngineResult;

class ActivityEngineTest : public testing::Test {
protected:
  // The body runs before host_ is destroyed, so the engine goes before the host it was given.
  ~ActivityEngineTest() override { ActivityEngine::destroy(); }

  // The starting text shows whether a failed call left the output alone.
  static std::pair<EngineResult, std::string> get(EngineOption option) {
    std::string value = "untouched";
    const EngineResult result = ActivityEngine::getOption(option, value);
    return {result, value};
  }

  test::FakeHost host_;
};

TEST_F(ActivityEngineTest, ThereIsOneEngineAndItLeavesNothingRunning) {
  ActivityEngine::destroy();
  ASSERT_EQ(ActivityEngine::create(host_), Ok);
  ActivityMonitor* monitor = ActivityEngine::getActivityMonitor();
  EXPECT_EQ(ActivityEngine::create(host_), AlreadyCreated);
  EXPECT_EQ(ActivityEngine::getActivityMonitor(), monitor);
  // Gives destroy something to stop: the checks below look at location updates, the accelerometer
  // and timers.
  monitor->startMonitoringWithUpdateInterval(1);

  ActivityEngine::destroy();
  EXPECT_FALSE(ActivityEngine::isCreated() || ActivityEngine::getActivityMonitor() || ActivityEngine::getCalibrator());
  EXPECT_FALSE(host_.isUpdatingLocation() || host_.isAccelerometerRunning());
  EXPECT_EQ(host_.pendingTimerCount(), 0);
}

TEST_F(ActivityEngineTest, AnswersOptionsBeforeAndAfterCreation) {
  using testing::Pair;
  EXPECT_THAT(get(EngineOption::Version), Pair(Ok, "4.1"));
  EXPECT_THAT(get(EngineOption::LocationMode), Pair(NotCreated, "untouched"));
  EXPECT_THAT(get(EngineOption{4098}), Pair(UnknownOption, "untouched"));
  // Version can be read without an engine but not set: NotCreated before creation, UnknownOption
  // after it. An unknown number is refused as unknown even before creation.
  EXPECT_EQ(ActivityEngine::setOption(EngineOption::Version, "5"), NotCreated);
  EXPECT_EQ(ActivityEngine::setOption(EngineOption{4095}, "1"), UnknownOption);

  ActivityEngine::create(host_);
  EXPECT_EQ(ActivityEngine::setOption(EngineOption::Version, "5"), UnknownOption);
  EXPECT_THAT(get(EngineOption::LocationMode), Pair(Ok, "1"));
  // Text outside the accepted modes is no error: "3" and the empty text both return Ok and store
  // "0".
  for (const auto& [text, mode] : {std::pair{"2", "2"}, {"3", "0"}, {"1", "1"}, {"", "0"}}) {
    EXPECT_EQ(ActivityEngine::setOption(EngineOption::LocationMode, text), Ok);
    EXPECT_THAT(get(EngineOption::LocationMode), Pair(Ok, mode));
  }
}

TEST_F(ActivityEngineTest, MakesItsFoldersAndKeepsTheProfileAcrossARestart) {
  std::filesystem::remove(host_.hostFolders.documents);
  ActivityEngine::create(host_);
  ActivityEngine::getCalibrator()->updateUserProfile(180, 75'000, 0, Gender::Male);
  ActivityEngine::destroy();
  ActivityEngine::create(host_);
  // 180 cm / 2.54 is 70.87, which rounds to 71 inches.
  EXPECT_EQ(ActivityEngine::getActivityMonitor()->processor().profile().heightIn, 71);
}

}  // namespace
}  // namespace velora::engine

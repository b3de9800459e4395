/*
 * Checks the hub's processor as a whole: sensor events from the fake host go in, and snapshots,
 * cumulative totals and subscriber calls come out. Components must be activated before run or
 * stand has any effect on the totals. Several tests rebuild the hub in place over the same
 * services, either to pick up another system version or to show that totals outlive it.
 */
#include <functional>

#include "engine/hub/location_wrapper.h"
#include "support/hub/hub_fixture.h"

namespace velora::engine {
namespace {

using ActivityProcessorTest = HubFixture;

// Keeps the steps it hears of and then runs a hook, which lets a test change the hub in the middle
// of an event. The hook starts as an empty lambda because calling an empty std::function throws.
struct StepListener : ActivityProcessorSubscriber {
  void activityProcessorDidUpdateWithStep(const StepData& step, const ActivitySnapshotData&,
                                          const ActivitySummaryData&) override {
    steps.push_back(step);
    onStep();
  }

  std::vector<StepData> steps;
  std::function<void()> onStep = [] {};
};

TEST_F(ActivityProcessorTest, MeasuresAnIndoorRunByItsSteps) {
  StepListener listener;
  hub_->addSubscriber(&listener);
  // The same listener is added twice on purpose: the step count below equals the number of calls,
  // so a duplicate is not called twice.
  hub_->addSubscriber(&listener);
  hub_->activateComponentType(ComponentType::Motion);
  stand(3);
  run(120);
  EXPECT_NEAR(hub_->getSnapshot().cadenceStepsPerMin, kStepsPerMin, 3);
  EXPECT_NEAR(listener.steps.back().baseTimeUtcSec, host_.nowUtcSec(), 1);
  // Fifteen seconds of standing let the speed fall to 0. The run before lasted 120 s, hence twice
  // the steps of a minute in the totals.
  stand(15);

  const ActivitySummaryData totals = hub_->getCumulative();
  EXPECT_NEAR(totals.stepCount, 2 * kStepsPerMin, 3);
  EXPECT_EQ(totals.stepCount, listener.steps.size());
  EXPECT_NEAR(totals.distanceMeters, totals.stepCount * strideCm(hub_->currentCalibrationTable()) / 100, 15);
  EXPECT_EQ(hub_->getSnapshot().speedMetersPerSec, 0);
  // Location was not activated, so the location data keeps its zero time.
  EXPECT_EQ(hub_->getSnapshot().locationData.baseTimeUtcSec, 0);
}

TEST_F(ActivityProcessorTest, NoStrideLosesACentimetreOnItsWayThroughMeters) {
  StepListener listener;
  hub_->addSubscriber(&listener);
  hub_->activateComponentType(ComponentType::Motion);
  // The strides whose hundredth part is stored a little too small.
  for (const int cm : {57, 113, 116}) {
    hub_->setUserProfile({}, true);
    for (int i = 0; i < 5; ++i) {
      // The distance is that of 1000 steps: 57 cm gives 570 m. Five committed runs bring the
      // stride to within 0.49 cm of the target, close enough to round to it.
      ASSERT_EQ(hub_->adjustCalibrationWithSteps(evenRun(), cm * 10, {.commit = true}), CalibrationResult::Ok);
    }
    ASSERT_NEAR(strideCm(hub_->currentCalibrationTable()), cm, 0.49);
    listener.steps.clear();
    run(30);
    // Single steps may differ from the table's stride, so one exact match among them is enough.
    EXPECT_TRUE(std::ranges::any_of(listener.steps, [cm](auto& step) { return step.distanceCm == cm; })) << cm;
  }
}

TEST_F(ActivityProcessorTest, GpsMeasuresAnOutdoorRunAndTheStepsCarryItThroughAnOutage) {
  activateBoth();
  run(60);
  EXPECT_TRUE(hub_->getSnapshot().gpsSignalActiveFlag);
  EXPECT_GE(hub_->getSnapshot().gpsSignalStrength, 0.5);
  EXPECT_NEAR(hub_->getSnapshot().speedMetersPerSec, kMetersPerSec, 0.2);
  EXPECT_EQ(LocationWrapper::lastRawLocation(prefs_).utcSec, host_.nowUtcSec());
  // Flushed before the total is read, so that locations still held back do not end up in the
  // distance measured from here on.
  hub_->flushHighResLocations();
  const double before = hub_->getCumulative().distanceMeters;

  hasFixes_ = false;
  run(90);
  // Ninety seconds are 1.5 minutes of steps, each one stride long, divided by 100 to get meters.
  const double byStepsMeters = 1.5 * kStepsPerMin * strideCm(hub_->currentCalibrationTable()) / 100;
  EXPECT_FALSE(hub_->getSnapshot().gpsSignalActiveFlag);
  EXPECT_NEAR(hub_->getCumulative().distanceMeters - before, byStepsMeters, 12);

  hasFixes_ = true;
  run(60);
  hub_->flushHighResLocations();
  EXPECT_TRUE(hub_->getSnapshot().gpsSignalActiveFlag);
  // The 90 s without fixes and the 60 s after them are checked as one stretch of 150 s, so the
  // distance by steps must have been corrected once GPS returned.
  EXPECT_NEAR(hub_->getCumulative().distanceMeters - before, 150 * kMetersPerSec, 12);
}

TEST_F(ActivityProcessorTest, SubscribersMayLeaveDieOrSwitchTheSensorsOffDuringAnEvent) {
  StepListener first;
  auto doomed = std::make_unique<StepListener>();
  StepListener last;
  // One callback removes its own listener, destroys another that is still registered and stops the
  // sensor. The last listener must still get this step, and nobody gets a second one.
  first.onStep = [&] {
    hub_->removeSubscriber(&first);
    doomed.reset();
    hub_->deactivateComponentType(ComponentType::Motion, false);
  };
  for (StepListener* listener : {&first, doomed.get(), &last}) {
    hub_->addSubscriber(listener);
  }
  activateBoth();
  run(30);
  EXPECT_EQ(first.steps.size(), 1);
  EXPECT_EQ(last.steps.size(), 1);
  EXPECT_EQ(hub_->getCumulative().stepCount, 1);
}

TEST_F(ActivityProcessorTest, CoarseLocationKeepsTheAccelerometerAliveFromVersionFiveOn) {
  for (const float version : {5.1F, 4.3F}) {
    host_.deviceFacts.systemVersion = version;
    // The hub is built again after the version is set, so that it starts out under that version.
    hub_.emplace(services_);
    activateBoth();
    EXPECT_EQ(host_.accelerometerIntervalSec(), 1 / 49.5);
    EXPECT_EQ(host_.desiredAccuracyMeters(), kLocationAccuracyBest);
    hub_->deactivateComponentType(ComponentType::Location, false);
    // With motion still active, version 5.1 keeps location running at three-kilometer accuracy,
    // while 4.3 stops it. Both stop once motion is switched off too.
    EXPECT_EQ(host_.isUpdatingLocation(), version > 5);
    EXPECT_EQ(host_.desiredAccuracyMeters() == kLocationAccuracyThreeKilometers, version > 5);
    hub_->setAccelerometerDisabled(true);
    EXPECT_FALSE(host_.isAccelerometerRunning());
    hub_->setAccelerometerDisabled(false);
    EXPECT_TRUE(host_.isAccelerometerRunning());
    hub_->deactivateComponentType(ComponentType::Motion, false);
    EXPECT_FALSE(host_.isUpdatingLocation() || host_.isAccelerometerRunning());
  }
}

TEST_F(ActivityProcessorTest, LocationPausesWhileBackgroundTimeIsShort) {
  activateBoth();
  host_.inForeground = false;
  host_.backgroundSecLeft = 14;
  // The host needs some time to pass before the change is noticed, both on the way into the
  // background and on the way back.
  host_.advance(5);
  EXPECT_FALSE(host_.isUpdatingLocation());
  host_.inForeground = true;
  host_.advance(5);
  EXPECT_TRUE(host_.isUpdatingLocation());
}

TEST_F(ActivityProcessorTest, TheDurationCountsActiveTimeAndSurvivesARestart) {
  host_.advance(100);
  activateBoth();
  host_.advance(7);
  // The 100 s before activation and the 7 s before the reset must not count, which leaves exactly
  // the 20 s of the run.
  hub_->resetCounters();
  const double resetUtcSec = host_.nowUtcSec();
  run(20);
  const ActivitySummaryData totals = hub_->getCumulative();
  EXPECT_EQ(totals.startTimeUtcSec, resetUtcSec);
  EXPECT_EQ(totals.durationSec, 20);

  // emplace destroys the old hub before it builds the new one, so the totals can pass between them
  // only through what was stored. The next 100 s are idle and add nothing.
  hub_.emplace(services_);
  host_.advance(100);
  EXPECT_EQ(hub_->getCumulative(), totals);
}

}  // namespace
}  // namespace velora::engine

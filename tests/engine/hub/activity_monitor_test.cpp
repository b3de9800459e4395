/*
 * Runs a monitor on the fixture's hub and fake host and checks what reaches one Screen object,
 * which can be delegate and subscriber at once. As delegate it collects snapshots and denials; as
 * subscriber it counts fused updates and notes location errors. The tests move time with run or
 * advance and then compare the counts.
 */
#include "engine/hub/activity_monitor.h"

#include "support/hub/hub_fixture.h"

namespace velora::engine {
namespace {

struct Screen : ActivityMonitorDelegate, ActivityMonitorSubscriber {
  void activityMonitorDidUpdateWithSnapshot(ActivityMonitor&, const ActivitySnapshot& snapshot) override {
    snapshots.push_back(snapshot);
  }
  void activityMonitorLocationDidFail() override { ++denials; }
  void activityMonitorDidUpdateWithHybrid(const HybridData&, const ActivitySnapshot&) override { ++updates; }
  void activityMonitorLocationDidFailWithError(LocationError) override { heardOfFailure = true; }

  std::vector<ActivitySnapshot> snapshots;
  int denials = 0;
  int updates = 0;
  bool heardOfFailure = false;
};

class ActivityMonitorTest : public HubFixture {
protected:
  // The body runs after both members are built, so screen_ exists here although it is declared
  // after monitor_. On teardown screen_ is destroyed first, so the monitor briefly outlives its
  // delegate.
  ActivityMonitorTest() { monitor_.setDelegate(screen_.get()); }

  ActivityMonitor monitor_{services_, *hub_, [] { return RecordingState::Paused; }};
  std::unique_ptr<Screen> screen_ = std::make_unique<Screen>();
};

TEST_F(ActivityMonitorTest, DeliversOneSnapshotAnIntervalUntilItEnds) {
  monitor_.startMonitoringWithUpdateInterval(1);
  run(40);
  monitor_.endMonitoring();
  run(5);
  // Forty seconds at an interval of 1 give 40 snapshots, and the five seconds after the end add
  // none. The assertion stops the test before back() could read an empty vector.
  ASSERT_EQ(screen_->snapshots.size(), 40);
  const ActivitySnapshot& last = screen_->snapshots.back();
  EXPECT_EQ(last.recordingState, RecordingState::Paused);
  EXPECT_EQ(last.cumulative.durationSec, 40);
  EXPECT_GT(last.latitudeDegrees, 0);
  EXPECT_FALSE(host_.isUpdatingLocation() || host_.isAccelerometerRunning());
}

TEST_F(ActivityMonitorTest, AnIntervalOfZeroDeliversEveryFusedUpdate) {
  monitor_.addSubscriber(screen_.get());
  monitor_.startMonitoringWithUpdateInterval(0);
  host_.advance(10);
  // Ten seconds without a run bring no fused update, so there is no snapshot either, even at
  // interval 0.
  EXPECT_TRUE(screen_->snapshots.empty());
  run(20);
  EXPECT_GT(screen_->updates, 0);
  EXPECT_EQ(screen_->snapshots.size(), screen_->updates);
}

TEST_F(ActivityMonitorTest, ADestroyedDelegateIsNeverCalled) {
  monitor_.addSubscriber(screen_.get());
  monitor_.startMonitoringWithUpdateInterval(1);
  // The screen dies while registered in both roles, so the run and the denial below would call a
  // dead object if the monitor did not notice.
  screen_.reset();
  EXPECT_EQ(monitor_.delegate(), nullptr);
  run(20);
  host_.failLocation(LocationError::Denied);
  host_.advance(10);
}

TEST_F(ActivityMonitorTest, OnlyADenialReachesTheDelegate) {
  monitor_.startMonitoringWithUpdateInterval(1);
  host_.failLocation(LocationError::Denied);
  // Subscribing after the denial means that heardOfFailure can come from the Unknown error alone,
  // while denials staying at 1 shows that the delegate was not told of it.
  monitor_.addSubscriber(screen_.get());
  host_.failLocation(LocationError::Unknown);
  EXPECT_EQ(screen_->denials, 1);
  EXPECT_TRUE(screen_->heardOfFailure);
}

TEST_F(ActivityMonitorTest, TheLocationModeTakesEffectAtOnceAndOnTheNextStart) {
  monitor_.startMonitoringWithUpdateInterval(1);
  monitor_.setLocationMode(LocationMode::Indoor);
  EXPECT_FALSE(hub_->isLocationEnabledMode());
  // A second start without an end keeps Indoor, and after the end Outdoor still reaches the hub
  // without a new start.
  monitor_.startMonitoringWithUpdateInterval(1);
  EXPECT_FALSE(hub_->isLocationEnabledMode());
  monitor_.endMonitoring();
  monitor_.setLocationMode(LocationMode::Outdoor);
  EXPECT_TRUE(hub_->isLocationEnabledMode());
}

}  // namespace
}  // namespace velora::engine

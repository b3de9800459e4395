/*
 * Tests the fusion of steps and GPS points into one stream of distance, calories and speed. The
 * fixture is itself the delegate: it adds up the increments it receives and supplies the
 * accelerometer uptime. Steps count at once while GPS is not trusted; otherwise they are held
 * until a point, a signal loss or an explicit resolve settles them. After a gap, the next point
 * tops up what the steps missed.
 */
#include "engine/hub/hybrid_processor.h"

#include <gtest/gtest.h>

#include "engine/location/angles.h"
#include "engine/location/location_calculator.h"
#include "support/engine/fake_host.h"

namespace velora::engine {
namespace {

class HybridProcessorTest : public testing::Test, public HybridProcessorDelegate {
protected:
  // Built in the body, once all members exist, because the processor gets this fixture as its
  // delegate and could call it from start.
  HybridProcessorTest() { fusion_.emplace(host_, *this).start(); }

  void didUpdateData(const HybridData& update) override {
    // Updates carry increments, so the totals are sums, while last_ keeps the newest update for
    // its flags and times.
    meters_ += update.distanceMeters;
    calories_ += update.calories;
    losses_ += update.signalLossCount;
    last_ = update;
  }
  double getAccelUptime() const override { return accelUptimeSec_; }

  // Time moves before each step is pushed, so the step ends now and began one period ago. The
  // defaults give 1 m, 2 calories and two steps a second.
  void steps(int count, std::uint16_t periodMs = 500, std::uint16_t cm = 100) {
    for (int i = 0; i < count; ++i) {
      host_.advance(periodMs / 1000.0);
      fusion_->pushStep(
          {.baseTimeUtcSec = host_.nowUtcSec(), .activeTimeMs = periodMs, .distanceCm = cm, .calories = 2});
    }
  }

  // The speed sent along is fixed at 500 cm/s, whatever the positions say, so a result of 5 m/s is
  // easily told apart from the speed of the steps.
  void point(double northMeters, std::uint32_t calories = 0, std::uint32_t flags = 0) {
    fusion_->pushLocation({.baseTimeUtcSec = host_.nowUtcSec(),
                           .location = {.latitudeDegrees = toDegrees(northMeters / kEarthRadiusMeters)},
                           .calories = calories,
                           .statusFlags = LocationStatus::kPositioningModeMask | flags,
                           .speedGPSCMSec = 500});
  }

  void loseSignal() { point(0, 0, LocationStatus::kSignalLost); }

  void restart() {
    // The state must be copied out first, as emplace destroys the old processor. It is set before
    // start, just as after a launch.
    const HybridProcessorState state = fusion_->getState();
    fusion_.emplace(host_, *this).setState(state);
    fusion_->start();
  }

  test::FakeHost host_;
  std::optional<HybridProcessor> fusion_;
  double accelUptimeSec_ = 100;
  double meters_ = 0;
  std::uint32_t calories_ = 0;
  std::uint32_t losses_ = 0;
  HybridData last_;
};

TEST_F(HybridProcessorTest, StepsCountAtOnceUntilGpsIsTrustedAndThenWaitForIt) {
  steps(10);
  EXPECT_DOUBLE_EQ(meters_, 10);
  EXPECT_DOUBLE_EQ(last_.baseTimeUtcSec, host_.nowUtcSec() - 0.5);
  point(0);
  steps(20);
  // The 20 steps are held. The next point replaces their 20 m and 40 calories with its own 25 m
  // and 7, giving 35 m and 20 + 7 = 27 calories.
  EXPECT_DOUBLE_EQ(meters_, 10);
  point(25, 7);
  EXPECT_NEAR(meters_, 35, 0.01);
  EXPECT_EQ(calories_, 27);
  EXPECT_DOUBLE_EQ(last_.activeLocationTimeSec, 10);
  EXPECT_EQ(last_.statusFlags, HybridStatus::kGpsTrusted | HybridStatus::kMotionEnabled |
                                   HybridStatus::kLocationEnabled | HybridStatus::kStepSpeedGpsSettling);
}

TEST_F(HybridProcessorTest, TheEndOfAGapAddsOnlyWhatTheStepsFellShortOf) {
  point(0);
  steps(10);
  loseSignal();
  // A repeated loss must not release the ten held steps again, nor count as another loss: the
  // total below is 2 for two gaps.
  loseSignal();
  EXPECT_DOUBLE_EQ(meters_, 10);
  steps(140);
  // The gap is 200 m long and the steps covered 150 m, so 50 m are added. The calories stay at 150
  // steps times 2.
  point(200, 100);
  EXPECT_NEAR(meters_, 200, 0.01);
  EXPECT_EQ(calories_, 300) << "GPS found fewer calories than the steps, which takes none away";

  loseSignal();
  steps(250);
  // Here 250 steps outdo the 200 m between the points, so GPS adds neither distance nor its 9000
  // calories: 200 + 250 m, and 400 steps times 2.
  point(400, 9000);
  EXPECT_NEAR(meters_, 450, 0.01);
  EXPECT_EQ(calories_, 800);
  EXPECT_EQ(losses_, 2);
}

TEST_F(HybridProcessorTest, ResolvingReleasesHeldStepsAndIgnoresTheWayToTheNextPoint) {
  point(0);
  steps(8);
  fusion_->resolveUsingAccel();
  EXPECT_DOUBLE_EQ(meters_, 8);
  steps(4);
  // After a resolve the next point is merely a new start: the four steps count, but not the 1000
  // m. The point after it adds its 10 m as usual.
  point(1000);
  EXPECT_DOUBLE_EQ(meters_, 12);
  steps(4);
  point(1010);
  EXPECT_NEAR(meters_, 22, 0.01);

  steps(3);
  // Switching location off releases the three held steps, and the two after it count at once.
  // Flags of 0 mean that no point is left to bridge from.
  fusion_->setLocationEnabled(false, false);
  steps(2);
  EXPECT_NEAR(meters_, 27, 0.01);
  EXPECT_EQ(fusion_->getState().unresolvedLocationData.statusFlags, 0);
}

TEST_F(HybridProcessorTest, BridgesARestartUnlessARecordingBeginsFirst) {
  point(0);
  loseSignal();
  steps(30);
  restart();
  steps(10);
  // The 40 steps around the restart cover 40 m, so the point adds 60 m. The speed divides just
  // that remainder by the 20 s the gap lasted.
  point(100);
  EXPECT_NEAR(meters_, 100, 0.01);
  EXPECT_NEAR(fusion_->getGPSSpeed(), 60 / 20.0, 0.011);

  restart();
  // Resolving drops the point restored from the state, so a new one 50 km away adds nothing.
  fusion_->resolveUsingAccel();
  point(50'000);
  EXPECT_NEAR(meters_, 100, 0.01);
}

TEST_F(HybridProcessorTest, ABridgeBackInTimeHasNoSpeed) {
  HybridProcessorState state;
  // The stored point lies 60 s in the future, so the time across the bridge is negative. Its flags
  // are not 0, which makes it count as a point to bridge from.
  state.unresolvedLocationData = {.baseTimeUtcSec = host_.nowUtcSec() + 60, .statusFlags = 1};
  fusion_->setState(state);
  point(100);
  EXPECT_EQ(fusion_->getGPSSpeed(), 0);
}

TEST_F(HybridProcessorTest, RunnersGetTheGpsSpeedAndWalkersThatOfTheirSteps) {
  point(0);
  // The order matters, as 520 ms appears twice. Coming from a walk it still counts as walking;
  // after the faster 470 ms it stays with the GPS speed of 5, until 625 ms ends the run.
  for (const auto& [periodMs, speed] : {std::pair{600, 1 / 0.6}, {520, 1 / 0.52}, {470, 5.0}, {520, 5.0}, {625, 1.6}}) {
    steps(100, periodMs);
    point(0);
    EXPECT_NEAR(fusion_->calculateSpeed(), speed, 1e-9) << periodMs;
  }
}

TEST_F(HybridProcessorTest, GpsGivesTheSpeedWhileTheAccelerometerCannot) {
  point(0);
  accelUptimeSec_ = kNoAccelSamplesYet;
  EXPECT_EQ(fusion_->calculateSpeed(), 5);
  // An uptime of 0 does not hand over to GPS at once. It takes the 25 s below and a new point, and
  // an uptime of 8 without steps then brings the speed back to 0.
  accelUptimeSec_ = 0;
  EXPECT_EQ(fusion_->calculateSpeed(), 0);
  host_.advance(25);
  point(100);
  EXPECT_EQ(fusion_->calculateSpeed(), 5);
  accelUptimeSec_ = 8;
  EXPECT_EQ(fusion_->calculateSpeed(), 0);
}

TEST_F(HybridProcessorTest, SpeedEndsWithAStopOrAfterHalfAMinuteWithoutSteps) {
  // One step of 43 cm a second is 0.43 m/s, which is reported as no speed.
  steps(5, 1000, 43);
  EXPECT_EQ(fusion_->calculateSpeed(), 0);
  steps(100);
  EXPECT_EQ(fusion_->calculateInstantAccelSpeed().cadenceStepsPerMin, 122);
  host_.advance(31);
  EXPECT_EQ(fusion_->calculateInstantAccelSpeed().cadenceStepsPerMin, 0);

  point(0);
  loseSignal();
  steps(5);
  // A change of the stepping state sends an update of its own, and last_ picks up the flag from
  // it. The stop also ends the location speed, although the gap is still open.
  fusion_->pushSteppingState(false, 0);
  EXPECT_TRUE(last_.statusFlags & HybridStatus::kStoppedMoving);
  EXPECT_EQ(fusion_->calculateLocationSpeed(), 0);
  fusion_->pushSteppingState(true, 0);
  EXPECT_TRUE(last_.statusFlags & HybridStatus::kStartedMoving);
}

}  // namespace
}  // namespace velora::engine

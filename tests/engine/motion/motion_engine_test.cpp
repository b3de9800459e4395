/*
 * Feeds the whole engine synthetic acceleration samples, each with the time it spans, and checks
 * the steps and gestures its handlers deliver along with clock, power state and stored totals.
 * Stillness is a single sample of any length, while movement is a sine on the y axis at about 49.5
 * samples a second. Time adds up across calls until a full reset.
 */
#include "engine/motion/motion_engine.h"

#include <numbers>
#include <random>

#include <gmock/gmock.h>

namespace velora::engine {
namespace {

using Power = MotionEngine::PowerState;
using testing::ElementsAre;

constexpr std::int32_t kSampleUs = 20'202;
constexpr double kSamplesPerSec = 1e6 / kSampleUs;

class MotionEngineTest : public testing::Test {
protected:
  MotionEngineTest() {
    engine_.setStepMeasurementHandler([this](const StepMeasurement& step) { steps_.push_back(step); });
    engine_.setGestureNotificationHandler([this](Gesture gesture) { gestures_.push_back(gesture); });
    // Steps still arrive after this reset and after later ones, so the handlers must survive it.
    engine_.reset(ResetAll);
  }

  Power hold(double seconds, std::int16_t x = 0, std::int16_t y = kCountsPerG, std::int16_t z = 0) {
    return engine_.process({static_cast<std::int32_t>(seconds * 1e6), x, y, z});
  }

  void move(int seconds, double stepsPerMin, double bounceG) {
    for (int i = 0; i < seconds * kSamplesPerSec; ++i) {
      // The bounce swings around 1 g, one full wave for each step.
      const double g = 1 + bounceG * std::sin(2 * std::numbers::pi * stepsPerMin / 60 * i / kSamplesPerSec);
      engine_.process({kSampleUs, 0, static_cast<std::int16_t>(g * kCountsPerG), 0});
    }
  }

  int steps() const { return static_cast<int>(steps_.size()); }

  MotionEngine engine_;
  std::vector<StepMeasurement> steps_;
  std::vector<Gesture> gestures_;
};

TEST_F(MotionEngineTest, CountsWalksAndRunsAtTheirCadence) {
  for (const auto [stepsPerMin, bounceG] : {std::array{100.0, 0.3}, {120.0, 0.4}, {160.0, 1.0}, {190.0, 1.5}}) {
    SCOPED_TRACE(stepsPerMin);
    engine_.reset(ResetAll);
    steps_.clear();
    hold(3);
    move(120, stepsPerMin, bounceG);
    EXPECT_TRUE(engine_.getMotionProcessor().isInStepMode());
    hold(5);
    EXPECT_FALSE(engine_.getMotionProcessor().isInStepMode());
    ASSERT_NEAR(steps(), 2 * stepsPerMin, 3);
    EXPECT_NEAR(steps_[100].stepPeriodUs, 60e6 / stepsPerMin, 10'000);
    EXPECT_EQ(engine_.getStorageProcessor().getCurrentDayStepCount(), steps_.size());
  }
}

TEST_F(MotionEngineTest, AFewStepsAreNotAWalk) {
  hold(3);
  // Three seconds at 120 a minute are about 6 steps, too few to enter step mode, and none of them
  // is reported afterwards either.
  move(3, 120, 0.4);
  hold(5);
  EXPECT_EQ(steps(), 0);
}

TEST_F(MotionEngineTest, KeepsCountingWhenItsMicrosecondClockWraps) {
  // Each wait fits in a signed 32-bit interval, but 2^32 µs is about 4295 s, so the clock wraps
  // some 95 s into the walk that begins at 4200 s.
  hold(2100);
  hold(2100);
  move(180, 160, 1.0);
  ASSERT_NEAR(steps(), 480, 4);
  EXPECT_TRUE(std::ranges::is_sorted(steps_, {}, &StepMeasurement::relTimeMs));
  EXPECT_NEAR(steps_.back().relTimeMs, 4'380'000, 500);
}

TEST_F(MotionEngineTest, CarriesTheTimeThatATickRanAhead) {
  // Time passes in ticks of 12,500 µs: 30,000 takes three and runs 7500 ahead. The next 7500 just
  // uses that up, a negative interval counts for nothing, and 1 µs more starts the fourth tick.
  for (const auto [intervalUs, clockUs] :
       {std::array{0, 0}, {30'000, 37'500}, {7500, 37'500}, {-9, 37'500}, {1, 50'000}}) {
    engine_.process({intervalUs});
    EXPECT_EQ(engine_.getRelativeTimeUs(), static_cast<std::uint32_t>(clockUs));
  }
  EXPECT_EQ(engine_.getRelativeTimeMs(), 50U);
}

TEST_F(MotionEngineTest, FallsAsleepAtRestAndWakesOnAJolt) {
  EXPECT_EQ(hold(0.5), Power::Waking);
  EXPECT_EQ(hold(0.025), Power::Active);
  EXPECT_EQ(hold(10), Power::ShortIdle);
  // After 10 + 109 s at rest the engine is still in ShortIdle; one more second completes 120 s and
  // brings sleep. A jolt of 30 counts above 1 g does not wake it, 31 does.
  EXPECT_EQ(hold(109), Power::ShortIdle);
  EXPECT_EQ(hold(1), Power::Asleep);
  EXPECT_EQ(hold(1, 0, kCountsPerG + 30), Power::Asleep);
  EXPECT_EQ(hold(0.4, 0, kCountsPerG + 31), Power::Waking);
}

TEST_F(MotionEngineTest, AFullResetClearsTotalsAndClockButKeepsTheCalibration) {
  // With a cadence of 0 this row applies to the steps of the walk below, so the totals must be 55
  // and 7 times their count. It is set once, ahead of both resets.
  ASSERT_TRUE(engine_.setCalibrationRowEntry(0, {0, 55, 7}));
  move(30, 120, 0.4);
  engine_.reset(ResetSteps);
  EXPECT_FALSE(engine_.getMotionProcessor().isInStepMode());
  EXPECT_GT(engine_.getStorageProcessor().getAccumulatedDistance(), 0U);

  engine_.reset(ResetAll);
  EXPECT_EQ(engine_.getRelativeTimeMs(), 0U);
  steps_.clear();
  move(30, 120, 0.4);
  ASSERT_NEAR(steps(), 60, 3);
  EXPECT_EQ(engine_.getStorageProcessor().getAccumulatedDistance(), 55U * steps());
  EXPECT_EQ(engine_.getStorageProcessor().getAccumulatedCalories(), 7U * steps());
}

TEST_F(MotionEngineTest, ReportsSettledOrientationsAndTheViewableAngle) {
  hold(3, 0, 181, -181);
  EXPECT_TRUE(engine_.getOrientationEngine().isViewableAngle());
  // This is about 19° from the z axis, against 45° before, and adds no gesture to the list checked
  // below.
  hold(3, 0, 84, -242);
  EXPECT_FALSE(engine_.getOrientationEngine().isViewableAngle());
  hold(3, -kCountsPerG, 0, 0);
  hold(3, 0, 0, -kCountsPerG);
  EXPECT_THAT(gestures_, ElementsAre(Gesture::PositiveY, Gesture::NegativeX, Gesture::FaceUp));
}

TEST_F(MotionEngineTest, SurvivesAnyInputWithoutDatingAStepInTheFuture) {
  std::mt19937 random(1);
  for (int i = 0; i < 20'000; ++i) {
    // The shift grows from 0 to 9, halving the amplitude every 2000 samples, so violent and faint
    // motion both occur. The fixed seed keeps the run repeatable.
    const int quietening = i / 2000;
    const auto axis = [&] { return static_cast<std::int16_t>(static_cast<std::int16_t>(random()) >> quietening); };
    engine_.process({static_cast<std::int32_t>(random() % 200'000), axis(), axis(), axis()});
    ASSERT_TRUE(steps_.empty() || steps_.back().relTimeMs <= engine_.getRelativeTimeMs());
  }
}

}  // namespace
}  // namespace velora::engine

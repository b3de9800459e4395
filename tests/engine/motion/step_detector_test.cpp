/*
 * Runs three step detectors on one synthetic walk and counts the events that come out. For each
 * sample both clocks advance first, then the sensor engine takes the sample, the detectors and the
 * orientation engine work from it, and the queue is emptied last. All of them share one context,
 * so state carries over from one call of the helper to the next.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "engine/motion/step_engine_type1.h"
#include "engine/motion/step_engine_type2.h"
#include "engine/motion/step_engine_type3.h"

namespace velora::engine {
namespace {

using enum MotionEvent;

/// The three detectors side by side on one signal, with nobody choosing between them.
class StepDetectorTest : public testing::Test {
protected:
  /// An upright phone that bounces with each step and swings with each stride.
  std::map<MotionEvent, int> move(int seconds, double stepsPerSec, double bounce, double swing) {
    std::map<MotionEvent, int> counts;
    for (int i = 0; i < 40 * seconds; ++i) {
      // One full turn per step, and half a turn for the swing. The phase restarts at zero in each
      // call, but at 2 steps a second whole seconds hold whole strides, so consecutive calls join
      // without a jump.
      const double phase = 2 * std::numbers::pi * stepsPerSec * i / 40;
      context_.clock.nowUs += 25'000;
      context_.clock.advanceRelative(25'000);
      sensor_.process(
          {static_cast<int>(swing * std::sin(phase / 2)), 256 + static_cast<int>(bounce * std::sin(phase)), 0});
      type1_.process(25'000);
      type2_.process(25'000);
      type3_.process(25'000);
      orientation_.process();
      context_.events.dispatch([&](MotionEvent event) { ++counts[event]; });
    }
    return counts;
  }

  MotionContext context_;
  SensorEngine sensor_{context_};
  OrientationEngine orientation_{context_, sensor_};
  StepEngineType1 type1_{context_, sensor_, orientation_};
  StepEngineType2 type2_{context_, sensor_, orientation_};
  StepEngineType3 type3_{context_, sensor_, orientation_};
};

TEST_F(StepDetectorTest, EachFollowsAWalkAndReportsItsEnd) {
  // A lead-in whose counts are dropped, so that the next ten seconds hold exactly 10 * 2 = 20
  // steps, or 10 strides.
  move(5, 2, 100, 80);
  auto walking = move(10, 2, 100, 80);
  EXPECT_EQ(walking[Type1Step], 20);
  EXPECT_EQ(walking[Type2Step], 20);
  EXPECT_EQ(walking[Type3Stride], 10);

  auto stopping = move(8, 0, 0, 0);
  for (const DetectorEvents& events : kDetectorEvents) {
    EXPECT_EQ(walking[events.interrupted], 0);
    EXPECT_EQ(stopping[events.interrupted], 1);
    EXPECT_EQ(stopping[events.ended], 1);
  }
}

TEST_F(StepDetectorTest, NoneTakesATremorForSteps) {
  move(8, 2, 25, 25);
  // An empty map rules out events of every kind, not just steps, hence the eight seconds dropped
  // beforehand.
  EXPECT_TRUE(move(10, 2, 25, 25).empty());
}

}  // namespace
}  // namespace velora::engine

/*
 * Checks how the speed is blended from step measurements and track points, and how the gait state
 * resists flicker. Both depend on the times given, so each test moves the clock itself.
 */
#include "engine/location/location_speed.h"

#include <gtest/gtest.h>

#include "engine/location/location_point.h"
#include "tests/engine/location/fixes.h"

namespace velora::engine {
namespace {

TEST(LocationSpeedTest, StepSpeedStandsInUntilTheTrackTakesOver) {
  LocationSpeed speed;
  speed.updateTime(kStartUtcSec);
  speed.stepMeasurement(200, 350'000);
  EXPECT_DOUBLE_EQ(speed.getSpeed(), 2);

  LocationPoint point;
  for (int t = 0; t <= 64; t += 4) {
    point.update(fixAt(t, 3 * t));
    speed.push(point);
    if (t == 4) {
      // One 4 s stretch of track weighs 1 against 6 for the steps: (12 + 3) / 7 is about 2.14 m/s.
      EXPECT_NEAR(speed.getSpeed(), (6 * 2 + 3) / 7.0, 1e-6);
    }
  }
  EXPECT_NEAR(speed.getSpeed(), 3, 1e-6);

  speed.steppingState(false);
  EXPECT_EQ(speed.getSpeed(), 0);
}

TEST(LocationSpeedTest, GaitChangesOnlyClearlyAndAfterAWhile) {
  using enum LocationSpeed::State;
  LocationSpeed speed;
  const auto gaitAt = [&](double seconds, int stepTimeMs) {
    speed.updateTime(kStartUtcSec + seconds);
    for (int step = 0; step < 5; ++step) {
      speed.stepMeasurement(200, stepTimeMs * 1000);
    }
    return speed.state();
  };
  EXPECT_EQ(gaitAt(0, 425), LongStepTime);
  EXPECT_EQ(gaitAt(10, 350), LongStepTime);
  EXPECT_EQ(gaitAt(11, 350), ShortStepTime);
  // Nineteen seconds have passed since the last change, so it is the 435 ms, not the wait, that
  // keeps the state.
  EXPECT_EQ(gaitAt(30, 435), ShortStepTime);
  EXPECT_EQ(gaitAt(31, 445), LongStepTime);
}

}  // namespace
}  // namespace velora::engine

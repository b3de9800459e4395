/*
 * Checks the simulated runner against itself and against the motion engine. The first test chains
 * position fixes, each asked for by the time of the last, and compares speed, course and summed
 * distance with the way between them. The second feeds acceleration samples to a calibrated engine
 * and compares its steps and meters with the runner's own totals.
 */
#include "platform/simulation/traces/simulated_runner.h"

#include <QGeoCoordinate>

#include "engine/motion/motion_calibration.h"
#include "engine/motion/motion_engine.h"

namespace velora::platform {
namespace {

QGeoCoordinate placeOf(const PositionFix& fix) {
  return {fix.latitudeDegrees, fix.longitudeDegrees};
}

TEST(SimulatedRunner, RunsLapsAtFiveMinutesAKilometerWithSpeedAndCourseThatFitTheWay) {
  const SimulatedRunner runner;
  const PositionFix start = *runner.fixAfter(-1);
  double meters = 0;
  for (PositionFix last = start; last.utcSec < 3000;) {
    const PositionFix fix = *runner.fixAfter(last.utcSec);
    const double hop = placeOf(last).distanceTo(placeOf(fix));
    // Meters per second compare with meters only because fixes come a second apart: about 3.33 for
    // both at this pace.
    ASSERT_NEAR(fix.speed, hop, 0.2);
    // The remainder takes the difference across north: 359 against 1 degree gives 358, which
    // becomes -2 and passes.
    ASSERT_NEAR(std::remainder(fix.course - placeOf(last).azimuthTo(placeOf(fix)), 360), 0, 5);
    ASSERT_LT(placeOf(start).distanceTo(placeOf(fix)), 1200);
    meters += hop;
    last = fix;
  }
  EXPECT_NEAR(meters, SimulatedRunner::metersAt(3000), 10);
  // 3000 s at 300 s a kilometer.
  EXPECT_NEAR(meters, 10'000, 50);
}

TEST(SimulatedRunner, TheEngineCountsItsFootfallsAndMeasuresTheSameWay) {
  constexpr double kIntervalSec = 1 / 49.5;
  constexpr double kRunSec = 1500;
  engine::MotionCalibration calibration;
  calibration.buildTable(68, 159, 35, false);
  engine::MotionEngine motion;
  for (int row = 0; row < calibration.getTableEntries(); ++row) {
    motion.setCalibrationRowEntry(row, calibration.getStepCalibrationEntry(row));
  }
  int steps = 0;
  double meters = 0;
  motion.setStepMeasurementHandler([&](const engine::StepMeasurement& step) {
    ++steps;
    meters += step.cmPerStep / 100.0;
  });
  // The calibration rows and the handler are set before this, and the totals below need both to
  // outlast it.
  motion.reset(engine::ResetAll);

  const SimulatedRunner runner;
  const auto counts = [](double g) { return static_cast<std::int16_t>(std::lround(g * engine::kCountsPerG)); };
  for (double sec = 0; sec < kRunSec; sec += kIntervalSec) {
    const AccelerationSample sample = *runner.sampleAt(sec);
    // The engine takes whole microseconds, here 20202, and y with its sign turned.
    motion.process({static_cast<int>(kIntervalSec * 1e6), counts(sample.x), counts(-sample.y), counts(sample.z)});
  }

  EXPECT_NEAR(steps, SimulatedRunner::stepsAt(kRunSec), 10);
  // About 5000 m are run, so this allows 2%.
  EXPECT_NEAR(meters, SimulatedRunner::metersAt(kRunSec), 100);
}

}  // namespace
}  // namespace velora::platform

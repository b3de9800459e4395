/*
 * Feeds the analyzer one made-up fix at a time and checks after each which zones it reports. The
 * zones depend on earlier fixes, so the order and spacing in time are part of each test. Expected
 * values are given for every fix, which pins both the start and the end of a zone.
 */
#include "engine/location/fix_analyzer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/location/location_parameters.h"
#include "tests/engine/location/fixes.h"

namespace velora::engine {
namespace {

class FixAnalyzerTest : public testing::Test {
protected:
  LocationParameters parameters_;
  FixAnalyzer analyzer_{parameters_};
};

TEST_F(FixAnalyzerTest, LeapAfterAHangIsStickyAndNoisyForTenSeconds) {
  for (int t = 0; t <= 20; ++t) {
    const bool hangs = t > 2 && t < 9;
    // The position stays at 6 m from second 3 to 8 and then leaps to 127 m. The zones still hold
    // at second 19, ten seconds after the leap, and are gone at 20.
    analyzer_.analyze(fixAt(t, 3 * (hangs ? 2 : t) + (t >= 9 ? 100 : 0)));
    EXPECT_EQ(analyzer_.latestPoint().isStacked, hangs) << t;
    EXPECT_EQ(analyzer_.isInStickyZone(), t >= 9 && t < 20) << t;
    EXPECT_EQ(analyzer_.isInNoisyMotionZone(), t >= 9 && t < 20) << t;
  }
}

TEST_F(FixAnalyzerTest, SpeedSpikeIsNoisyUntilTheSpeedHasSteadied) {
  for (int t = 0; t <= 60; ++t) {
    const bool spikes = t == 5 || t == 30;
    // After the second spike the speed swings between 3 and 7, which stretches the zone from 12
    // fixes to 27. It still ends while the swinging goes on.
    const double wobble = t > 30 ? 4 * (t % 2) : 0;
    analyzer_.analyze(fixAt(t, 3 * t, 0, spikes ? 25 : 3 + wobble));
    EXPECT_EQ(analyzer_.isInNoisySpeedZone(), (t >= 5 && t <= 16) || (t >= 30 && t <= 56)) << t;
  }
}

TEST_F(FixAnalyzerTest, CurveNeedsThreeTurnsTheSameWay) {
  double north = 0;
  double east = 0;
  double seconds = 0;
  std::vector<bool> onCurve;
  // Legs of 12 m in 4 s. The turn from 355 to 10 must count as +15, not -345. The third turn of 15
  // degrees the same way makes a curve; a turn back starts the count again, and the last turn, of
  // just 5 degrees, ends the curve.
  for (const double course : {0, 340, 355, 10, 25, 10, 355, 340, 335}) {
    north += 12 * std::cos(toRadians(course));
    east += 12 * std::sin(toRadians(course));
    EXPECT_TRUE(analyzer_.analyze(fixAt(seconds += 4, north, east)));
    onCurve.push_back(analyzer_.isOnCurve());
  }
  EXPECT_EQ(onCurve, (std::vector{false, false, false, false, true, false, false, true, false}));
}

}  // namespace
}  // namespace velora::engine

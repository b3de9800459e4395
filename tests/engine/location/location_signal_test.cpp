/*
 * Feeds a signal meter evenly spaced fixes and checks the level it derives from their accuracy,
 * spacing and age. The helper returns the meter by value, ready for further ticks or fixes.
 */
#include "engine/location/location_signal.h"

#include <gtest/gtest.h>

#include "tests/engine/location/fixes.h"

namespace velora::engine {
namespace {

LocationSignal signalAfterTwelveFixes(double gapSec, double accuracyMeters) {
  LocationSignal signal;
  signal.setAccLimits(200);
  // Counting up to 0 puts the last fix at kStartUtcSec whatever the gap, so silence can be
  // measured from there.
  for (int i = -11; i <= 0; ++i) {
    LocationRaw fix = fixAt(i * gapSec, 0);
    fix.horizAccuracyMeters = accuracyMeters;
    signal.push(fix);
  }
  return signal;
}

TEST(LocationSignalTest, LevelFollowsAccuracyAndRate) {
  const struct {
    double gapSec, accuracyMeters, level;
  } cases[] = {{1, 0, 1},      {1, 5, 1},   {1, 17, 0.9}, {1, 60, 0.75 - 0.25 * 13 / 29},
               {1, 138, 0.25}, {1, 201, 0}, {1, -1, 0},   {3, 5, 0.39}};
  // 60 m lies 13/29 of the way down from 0.75 to 0.5, which gives about 0.638; 201 m exceeds the
  // limit of 200 and gives 0.
  for (const auto& [gapSec, accuracyMeters, level] : cases) {
    const LocationSignal signal = signalAfterTwelveFixes(gapSec, accuracyMeters);
    EXPECT_NEAR(signal.getSignalLevel(), level, 1e-9) << accuracyMeters << " m every " << gapSec << " s";
    EXPECT_EQ(signal.getInterSampleTimeAverage(), gapSec);
  }
}

TEST(LocationSignalTest, FadesWhileFixesAreOverdueAndDropsOnOneWithoutAltitude) {
  LocationSignal signal = signalAfterTwelveFixes(1, 5);
  signal.updateTime(kStartUtcSec + 10);
  EXPECT_EQ(signal.getSignalLevel(), 1);
  signal.updateTime(kStartUtcSec + 11);
  EXPECT_DOUBLE_EQ(signal.getSignalLevel(), 3.7 / 4);

  signal.push({.utcSec = kStartUtcSec + 12, .horizAccuracyMeters = 5});
  EXPECT_EQ(signal.getSignalLevel(), 0);
}

}  // namespace
}  // namespace velora::engine

/*
 * Checks how FixCompleter fills in what a position fix leaves out, marked by NaN: accuracies
 * within one fix, and speed, course and altitude from the fixes given to the same completer
 * before. An accuracy, speed or course that cannot be worked out comes back as -1.
 */
#include "platform/sensors/fix_completer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velora::platform {
namespace {

constexpr double kMissing = NAN;

TEST(FixCompleterTest, AVerticalAccuracyFollowsFromAnyHorizontalOneEvenAPerfectOne) {
  const struct {
    double horizontal, vertical, completedHorizontal, completedVertical;
  } cases[] = {
      {0, kMissing, 0, 0},
      {5, kMissing, 5, 10},
      {5, 3, 5, 3},
      {kMissing, kMissing, -1, -1},
  };
  for (const auto& [horizontal, vertical, completedHorizontal, completedVertical] : cases) {
    // A new completer for each case, since one keeps what earlier fixes told it and could carry
    // that into the next case.
    FixCompleter completer;
    const PositionFix fix = completer.complete({.utcSec = 100,
                                                .altitudeMeters = kMissing,
                                                .horizAccuracyMeters = horizontal,
                                                .vertAccuracyMeters = vertical,
                                                .speed = kMissing,
                                                .course = kMissing});
    EXPECT_EQ(fix.horizAccuracyMeters, completedHorizontal) << horizontal << " m, " << vertical << " m";
    EXPECT_EQ(fix.vertAccuracyMeters, completedVertical) << horizontal << " m, " << vertical << " m";
  }
}

TEST(FixCompleterTest, SpeedAndCourseComeFromTheWayCoveredAndAltitudeFromTheFixBefore) {
  FixCompleter completer;
  const auto fixAt = [](double sec, double latitude, double altitude) {
    return PositionFix{.utcSec = sec,
                       .latitudeDegrees = latitude,
                       .altitudeMeters = altitude,
                       .horizAccuracyMeters = 5,
                       .vertAccuracyMeters = kMissing,
                       .speed = kMissing,
                       .course = kMissing};
  };
  const PositionFix first = completer.complete(fixAt(0, 0, 12));
  // Its result is dropped, but the fix itself counts: it has no altitude, so the 12 m must outlast
  // two fixes that lack one.
  completer.complete(fixAt(2, 0.0001, kMissing));
  const PositionFix later = completer.complete(fixAt(4, 0.0002, kMissing));

  EXPECT_EQ(first.speed, -1);
  EXPECT_EQ(first.course, -1);
  // 0.0002 degrees of latitude are about 22.24 m, covered in 4 s, which gives 5.56 m/s; the way
  // leads due north, hence a course of 0.
  EXPECT_NEAR(later.speed, 22.24 / 4, 0.01);
  EXPECT_NEAR(later.course, 0, 1e-6);
  EXPECT_EQ(later.altitudeMeters, 12);
}

}  // namespace
}  // namespace velora::platform

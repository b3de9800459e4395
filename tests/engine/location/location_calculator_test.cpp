/*
 * Compares distances, bearings and course differences with values that can be worked out by hand
 * or with a known geodetic line. The static calls also get degenerate input: coincident points, an
 * undefined mode and a negative course.
 */
#include "engine/location/location_calculator.h"

#include <gtest/gtest.h>

namespace velora::engine {
namespace {

using Calc = LocationCalculator;
constexpr double kMetersPerDegree = 111319.4908;

TEST(LocationCalculatorTest, Distances) {
  using enum NavigationMode;
  EXPECT_NEAR(Calc::distanceMeters(0, 0, 45, 90), 90 * kMetersPerDegree, 0.01);
  EXPECT_NEAR(Calc::distanceMeters(10, 5, 12, 5, RhumbLine), 2 * kMetersPerDegree, 0.01);
  // The short way crosses 20° of longitude at latitude 60°, where cos 60° = 0.5 shrinks it to 10°
  // on the equator's scale.
  EXPECT_NEAR(Calc::distanceMeters(60, 170, 60, -170, RhumbLine), 10 * kMetersPerDegree, 0.01);
  // 0.003° north and 0.008° × 0.5 = 0.004° east form a 3-4-5 triangle.
  EXPECT_NEAR(Calc::distanceMeters(60, 5, 60.003, 5.008, RhumbLine), 0.005 * kMetersPerDegree, 0.05);
  EXPECT_NEAR(Calc::distanceMetersApprox(60, 179.996, 60.003, -179.996), 0.005 * kMetersPerDegree, 0.01);
  EXPECT_EQ(Calc::distanceMeters(0, 11, 0, 11 + 1e-12), 0) << "the cosine rounds to 1";
  EXPECT_EQ(Calc::distanceMeters(0, 0, 1, 1, static_cast<NavigationMode>(2)), 0);
}

TEST(LocationCalculatorTest, Bearings) {
  // Flinders Peak to Buninyong, the surveyors' usual check: 306° 52' 05.37".
  EXPECT_NEAR(Calc::bearingDegrees(-37.95103342, 144.42486789, -37.65282114, 143.92649554), 306.868158, 1e-5);
  EXPECT_NEAR(Calc::bearingDegrees(60, -170, 60, 170, NavigationMode::RhumbLine), 270, 1e-9);
  EXPECT_EQ(Calc::bearingDegrees(48, 11, 48, 11), 0);

  // Near the antipode many directions give almost equal lengths, so just the range is checked.
  const double toAntipode = Calc::bearingDegrees(0, 0, 0.5, 179.7);
  EXPECT_TRUE(toAntipode >= 0 && toAntipode < 360);
}

TEST(LocationCalculatorTest, CourseChangesTakeTheShortWay) {
  EXPECT_EQ(Calc::deltaCourse(350, 10), 20);
  EXPECT_EQ(Calc::deltaCourse(10, 350), -20);
  EXPECT_EQ(Calc::deltaCourse(-1, 10), -1);
}

}  // namespace
}  // namespace velora::engine

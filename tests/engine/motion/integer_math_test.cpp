/*
 * Sweeps the integer functions over squares and several full turns against exact or floating-point
 * results, then pins single values where rounding or range limits decide.
 */
#include "engine/motion/integer_math.h"

#include <numbers>

#include <gtest/gtest.h>

namespace velora::engine {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

TEST(IntegerMath, SquareRootIsExactOnBothSidesOfEverySquare) {
  // 46,340 is the largest root whose square fits in a 32-bit int; 46,341 squared would overflow.
  for (int root = 1; root <= 46'340; ++root) {
    ASSERT_EQ(isqrt(root * root), root);
    ASSERT_EQ(isqrt(root * root - 1), root - 1);
  }
  EXPECT_EQ(isqrt(2'147'483'647), 46'340);
  EXPECT_EQ(isqrt(-4), -1);
}

TEST(IntegerMath, TrigonometryFollowsTheRealFunctionsAllTheWayRound) {
  for (int degrees = -720; degrees <= 720; ++degrees) {
    const double sine = std::sin(degrees * kRadiansPerDegree);
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    ASSERT_NEAR(tsin(degrees), 127 * sine, 0.501) << degrees;
    ASSERT_NEAR(tcos(degrees), 127 * cosine, 0.501) << degrees;
    const int angle = arctan2(static_cast<int>(1000 * sine), static_cast<int>(1000 * cosine));
    // Taking the remainder makes 180 and -180 count as the same direction.
    ASSERT_NEAR(std::remainder(angle - degrees, 360), 0, 2) << degrees;
  }
  // 127 × 0.5 = 63.5 would pass the tolerance above as 63 or 64, so the choice is fixed here.
  EXPECT_EQ(tsin(30), 63);
  EXPECT_EQ(arctan2(0, 0), 0);
  EXPECT_EQ(arctan2(0, -5), 180);
  EXPECT_EQ(arctan2(-1, -1), -135);
  EXPECT_EQ(arctan2(1, 32), 2);
  EXPECT_EQ(arctan2(-32'768, 0), -90);
}

}  // namespace
}  // namespace velora::engine

/*
 * Rolls one text into another and checks the steps of each column, the length of the whole roll
 * and its easing.
 */
#include "screens/home/spinning_column.h"

#include <gtest/gtest.h>

namespace velora::screens {
namespace {

SpinningColumns roll(const char* from, const char* to) {
  SpinningColumns number = SpinningColumns::fromText(QString::fromUtf8(to));
  number.rollFrom(SpinningColumns::fromText(QString::fromUtf8(from)));
  return number;
}

TEST(SpinningColumns, RollLikeAnOdometer) {
  // The expected steps allow a column as many full turns as its index: 12.34 gives 1, 12, 23 and
  // 34, not 1, 12, 123 and 1234. The durations fit 0.3 s for each step of the sum, held at 3 s, so
  // 1 + 1 + 1 + 3 steps take 1.8 s.
  const struct {
    const char* from;
    const char* to;
    std::vector<int> steps;
    double durationSec;
  } cases[] = {
      {"0.00", "12.34", {1, 12, 23, 34}, 3}, {"9.99", "10.00", {1, 1, 1, 1}, 1.2}, {"1.20", "1.25", {0, 0, 5}, 1.5},
      {"99.99", "100.2", {1, 1, 1, 3}, 1.8}, {"999.8", "1002", {1, 1, 1, 3}, 1.8}, {"n/a", "2.5", {2, 15}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const SpinningColumns number = roll(c.from, c.to);
    std::vector<int> steps;
    for (const SpinningColumn& column : number.columns) {
      steps.push_back(column.steps);
      EXPECT_EQ(column.faceAt(1).current, column.digit);
      EXPECT_FALSE(column.faceAt(1).next);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(number.rollDurationSec().value(), c.durationSec, 1e-9);
  }
  EXPECT_EQ(roll("9.99", "10.00").columns[1].faceAt(0).current, 9);
}

TEST(SpinningColumns, DoNotRollDownOrForOtherTexts) {
  // A lower number or a text that is no plain number gives no duration at all, rather than a
  // duration of zero.
  EXPECT_FALSE(roll("12.34", "12.30").rollDurationSec());
  EXPECT_FALSE(roll("9000000000000", "1000000000000").rollDurationSec());
  EXPECT_FALSE(roll("1", "1.2.3").rollDurationSec());
  EXPECT_FALSE(roll("1", "-2").rollDurationSec());
}

TEST(SpinningColumns, EaseInAndOut) {
  // The values fit 3.125 t² up to 0.2 and a steady slope of 1.25 after it: 0.125 + 0.6 × 1.25 =
  // 0.875 at 0.8. Times outside 0 to 1 stop at the ends.
  for (const auto& [time, progress] : {std::pair{-1.0, 0.0}, {0.1, 0.03125}, {0.2, 0.125}, {0.8, 0.875}, {2.0, 1.0}}) {
    EXPECT_NEAR(rollProgress(time), progress, 1e-6);
  }
}

}  // namespace
}  // namespace velora::screens

/*
 * Feeds steps and minute events straight into the storage processor and checks the totals, the
 * minute slots and the step measurements it derives. Steps collect in the current minute until a
 * Minute event closes it, so the order of the two calls decides which slot a step belongs to.
 */
#include "engine/motion/storage_processor.h"

#include <gtest/gtest.h>

namespace velora::engine {
namespace {

class StorageProcessorTest : public testing::Test {
protected:
  void walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      storage_.storeStep(0, 500'000);
    }
  }

  void walkMinutes(int minutes, int stepsEach) {
    for (int i = 0; i < minutes; ++i) {
      walk(stepsEach);
      storage_.handleEvent(MotionEvent::Minute);
    }
  }

  int cmOfStep(std::uint32_t intervalUs) {
    int cm = 0;
    context_.onStepMeasurement = [&](const StepMeasurement& step) { cm = step.cmPerStep; };
    storage_.storeStep(0, intervalUs);
    // The callback holds a reference to the local result, so it must be gone before the function
    // returns.
    context_.onStepMeasurement = nullptr;
    return cm;
  }

  MotionContext context_;
  StorageProcessor storage_{context_};
};

TEST_F(StorageProcessorTest, MeasuresAStepByTheFirstRowItIsSlowEnoughFor) {
  EXPECT_EQ(cmOfStep(492'000), 96);
  EXPECT_EQ(cmOfStep(491'999), 107);
  EXPECT_EQ(cmOfStep(300'000), 143);
  for (std::uint8_t row = 0; row < 32; ++row) {
    ASSERT_TRUE(storage_.setCalibrationRow(row, {static_cast<std::uint16_t>(900 - 20 * row), row, 0}));
  }
  EXPECT_FALSE(storage_.setCalibrationRow(32, {}));
  storage_.reset(ResetAll);
  // The second field equals the row number, so 31 names the last row, which also takes steps
  // quicker than its own limit. It shows too that ResetAll leaves the rows in place.
  EXPECT_EQ(cmOfStep(100'000), 31);
}

TEST_F(StorageProcessorTest, TotalsSpanTheMinutesAndResetOneByOne) {
  walkMinutes(61, 101);
  walk(300);
  EXPECT_EQ(storage_.currentMinute(), 61);
  // 101 steps of 96 cm are 9696 cm, rounded to 970 dm. The totals cover 61 * 101 + 300 = 6461
  // steps, including those of the open minute.
  EXPECT_EQ(storage_.slot(60).distanceDm, 970);
  EXPECT_EQ(storage_.getAccumulatedDistance(), 6461U * 96);
  EXPECT_EQ(storage_.getAccumulatedActivityTime(), 6461U * 500);

  storage_.reset(ResetDistance);
  EXPECT_EQ(storage_.getAccumulatedDistance(), 0U);
  EXPECT_EQ(storage_.getCurrentDayStepCount(), 6461U);
  EXPECT_EQ(storage_.getAccumulatedCalories(), 6461U * 58);
}

TEST_F(StorageProcessorTest, AerobicStepsBeginWithTenBriskMinutesAndEndWithThreeSlowOnes) {
  walkMinutes(9, 100);
  // A minute of 60 steps breaks the series and 61 keeps it. The tenth brisk minute then counts the
  // whole series at once, 10 * 61 = 610, and the first three slow minutes still add 30.
  walkMinutes(1, 60);
  walkMinutes(9, 61);
  EXPECT_EQ(storage_.getAerobicStepCount(), 0U);
  walkMinutes(1, 61);
  EXPECT_EQ(storage_.getAerobicStepCount(), 610U);
  walkMinutes(4, 10);
  EXPECT_EQ(storage_.getAerobicStepCount(), 640U);
  EXPECT_TRUE(storage_.slot(22).aerobic);
  EXPECT_FALSE(storage_.slot(23).aerobic);
}

}  // namespace
}  // namespace velora::engine

/*
 * Builds stride tables from body profiles, corrects them with simulated runs and checks the result
 * through strides, output rows and the serialized image. The calibrate helper plays a whole run:
 * it announces the true distance, adds one slot for each bin and closes with an empty final slot,
 * whose result says whether the run was accepted. Comparing whole images shows that a refused run
 * changed nothing or that nothing stale was left. Bin 0 is the fastest cadence and bin 31 the
 * slowest.
 */
#include "engine/motion/motion_calibration.h"

#include <algorithm>
#include <array>
#include <bit>

#include <gtest/gtest.h>

#include "engine/motion/stride_model.h"

namespace velora::engine {
namespace {

using StepsByBin = std::map<int, std::uint32_t>;

MotionCalibration built(int heightIn = 70, int weightLbs = 170, bool female = false) {
  MotionCalibration calibration;
  calibration.buildTable(heightIn, weightLbs, 35, female);
  return calibration;
}

double stride(const MotionCalibration& calibration, int bin) {
  return calibration.table().entries[bin].distancePerStep;
}

/// Calibrates with a run whose steps were really `extraCm` longer than the table says.
bool calibrate(MotionCalibration& calibration, const StepsByBin& run, double extraCm) {
  // The distance is worked out before the run starts, from the strides that the run is about to
  // correct.
  double trueCm = 0;
  for (const auto& [bin, steps] : run) {
    trueCm += steps * (stride(calibration, bin) + extraCm);
  }
  // A negative double has no defined conversion to an unsigned type, so a run that comes out below
  // zero is passed as 0 cm.
  calibration.startCalibrationAdjust(static_cast<std::uint32_t>(std::max(trueCm, 0.0)), false);
  for (const auto& [bin, steps] : run) {
    // Steps times the bin's bound give an average cadence that falls into exactly that bin.
    EXPECT_TRUE(calibration.addCalibrationAdjustmentSlot(0, steps * kCadenceBoundsMs[bin], steps, false));
  }
  return calibration.addCalibrationAdjustmentSlot(0, 0, 0, true);
}

TEST(MotionCalibration, BuildsStridesFromTheProfile) {
  // Running length 77 in and walking length 69 in.
  EXPECT_NEAR(stride(built(), 0), (95.256 - 355.32 + 1.771 * 77 + 307) * 0.9, 1e-9);
  EXPECT_NEAR(stride(built(), 31), 31500 / 950.0 + 1.771 * 69 - 101, 1e-9);
  // Both lengths 62 in.
  EXPECT_NEAR(stride(built(64, 130, true), 15), (201.483375 - 516.765 + 1.771 * 62 + 307) * 0.99, 1e-9);
  EXPECT_NEAR(stride(built(64, 130, true), 22), (22500 / 497.0 + 1.771 * 62 - 81) * 1.025, 1e-9);

  // Height is clamped: 80 in counts as 78 and 0 in as 58. Weight stops shortening the stride too,
  // so 280 lbs gives the same as 251.
  EXPECT_EQ(built(80).getTableData(), built(78).getTableData());
  EXPECT_EQ(built(0).getTableData(), built(58).getTableData());
  EXPECT_EQ(stride(built(70, 280), 5), stride(built(70, 251), 5));
}

TEST(MotionCalibration, HandsOutRowsSlowestFirstAndSaturated) {
  // Row 0 is bin 31: 33.16 + 122.20 - 101 = 54.36 cm, handed out as 54.
  EXPECT_EQ(built().getStepCalibrationEntry(0), (CalibrationRow{900, 54, 38}));
  EXPECT_EQ(built().getStepCalibrationEntry(40), built().getStepCalibrationEntry(31));
  EXPECT_EQ(built(70, 60'000).getStepCalibrationEntry(31).calPerStep, 255);
  for (const auto [cadenceMs, bin] : {std::array{0, 0}, {253, 0}, {254, 1}, {899, 30}, {900, 31}, {70'000, 31}}) {
    EXPECT_EQ(MotionCalibration::findCadenceBin(cadenceMs), bin);
  }
}

TEST(MotionCalibration, CaloriesFollowSpeedAndWeight) {
  for (const auto [mph, kcalPerLbHour] : {std::array{0.0, 0.0}, {3.0, 1.533}, {4.0, 2.363}, {6.0, 4.467}}) {
    // Covering mph × 1609.344 meters in 3600 s is that speed. The expected value is the rate × 170
    // lbs × 1000, for calories instead of kilocalories.
    EXPECT_NEAR(built().getCalories(mph * 1609.344, 3600), kcalPerLbHour * 170'000, 1e-6);
  }
  EXPECT_EQ(built().getCalories(100, 0), 0);
}

TEST(MotionCalibration, ImageKeepsItsLayoutAndEveryField) {
  MotionCalibration calibration = built(64, 300, true);
  ASSERT_TRUE(calibrate(calibration, {{15, 1000}}, 5));
  const auto image = calibration.getTableData();
  // A 16-byte header and 32 entries of 28 bytes make 16 + 896 = 912. Numbers are little-endian, so
  // the 44 and 1 below are the weight, 44 + 256 = 300.
  ASSERT_EQ(image.size(), 912U);
  const auto bytes = [&](int from, int count) { return std::vector<int>(&image[from], &image[from + count]); };
  EXPECT_EQ(bytes(0, 16), (std::vector{23, 64, 44, 1, 35, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(bytes(16, 8), (std::vector{0, 0, 0, 0, 0, 0x80, 0x6F, 0x40})) << "252.0";
  EXPECT_EQ(bytes(16 + 28 * 15 + 24, 4), (std::vector{1, 0, 100, 0}));

  MotionCalibration loaded;
  EXPECT_TRUE(loaded.getTableData().empty());
  ASSERT_TRUE(loaded.loadTableData(image));
  // A wrong length is refused without touching the loaded table, as the next line shows; damaged
  // content, in the next test, empties it.
  EXPECT_FALSE(loaded.loadTableData(std::span(image).first(911)));
  EXPECT_EQ(loaded.getTableData(), image);
}

TEST(MotionCalibration, NothingOfADamagedImageSurvivesARebuild) {
  MotionCalibration adjusted = built();
  ASSERT_TRUE(calibrate(adjusted, {{15, 1000}}, 5));
  // The version, the top of a cadence and the top of a distance.
  for (const int offset : {0, 16 + 28 + 6, 16 + 14}) {
    auto image = adjusted.getTableData();
    // At the top of a double these two bytes make it NaN.
    image[offset] = image[offset + 1] = 0xFF;
    // The copy holds an adjustment, so the rebuilt table would differ from a fresh one if the
    // failed load left it behind.
    MotionCalibration calibration = adjusted;
    EXPECT_FALSE(calibration.loadTableData(image)) << offset;
    EXPECT_EQ(calibration.getTableEntries(), 0);
    calibration.buildTable(70, 170, 35, false);
    EXPECT_EQ(calibration.getTableData(), built().getTableData());
  }
}

TEST(MotionCalibration, ARunCorrectsItsBinAndSpreadsOverItsGaitOnly) {
  const MotionCalibration before = built();
  MotionCalibration calibration = before;
  ASSERT_TRUE(calibrate(calibration, {{14, 70'000}}, 10));
  EXPECT_NEAR(stride(calibration, 14), stride(before, 14) + 10, 1e-3);
  EXPECT_NEAR(stride(calibration, 0), stride(before, 0) + 10, 1e-3);
  // Bin 7 lies halfway between bins 0 and 14 and gets their mean, so the correction is
  // interpolated, not merely added.
  EXPECT_NEAR(stride(calibration, 7), (stride(calibration, 0) + stride(calibration, 14)) / 2, 1e-9);
  EXPECT_EQ(stride(calibration, 21), stride(before, 21));
  EXPECT_EQ(stride(calibration, 26), stride(before, 26));
  EXPECT_GT(calibration.table().entries[14].caloriesPerStep, before.table().entries[14].caloriesPerStep);

  ASSERT_TRUE(calibrate(calibration, {{25, 1000}}, -4));
  EXPECT_NEAR(stride(calibration, 31), stride(before, 31) - 4, 1e-2);
}

TEST(MotionCalibration, AStoredTableDrawsTheGaitBoundaryFromItsOwnCadences) {
  // Bins from 16 on are stored as slower than the boundary, so the running side ends at bin 15.
  std::vector<std::uint8_t> image = built().getTableData();
  for (int bin = 16; bin < CalTable::kBins; ++bin) {
    // An entry begins with its cadence as an 8-byte double, which is overwritten here with 600 ms.
    const auto cadence = std::bit_cast<std::array<std::uint8_t, 8>>(600.0);
    std::ranges::copy(cadence, image.begin() + 16 + 28 * bin);
  }
  MotionCalibration calibration;
  ASSERT_TRUE(calibration.loadTableData(image));
  const MotionCalibration before = calibration;

  ASSERT_TRUE(calibrate(calibration, {{10, 70'000}}, 10));
  EXPECT_NEAR(stride(calibration, 10), stride(before, 10) + 10, 1e-3);
  // Bin 12 is two of the five places from bin 10 to bin 15, hence weights of 3/5 and 2/5. Bin 15
  // keeps its value and anchors the far end.
  EXPECT_NEAR(stride(calibration, 12), (3 * stride(calibration, 10) + 2 * stride(calibration, 15)) / 5, 1e-9);
  EXPECT_EQ(stride(calibration, 15), stride(before, 15));
  EXPECT_EQ(stride(calibration, 18), stride(before, 18));
}

TEST(MotionCalibration, LaterRunsCountOnlyInPartAndOutliveAProfileChange) {
  MotionCalibration calibration = built();
  ASSERT_TRUE(calibrate(calibration, {{14, 1000}}, 0));
  const double first = stride(calibration, 14);
  ASSERT_TRUE(calibrate(calibration, {{14, 1000}}, 10));
  // The first run counted in full. This one moves the bin by 10 × 0.35 = 3.5 cm and the next by 40
  // × 0.15 = 6 cm, together the 9.5 cm that must survive the new profile.
  EXPECT_NEAR(stride(calibration, 14), first + 10 * 0.7 * 0.5, 1e-2);
  ASSERT_TRUE(calibrate(calibration, {{14, 200}, {15, 800}}, 40));
  EXPECT_NEAR(stride(calibration, 14), first + 3.5 + 40 * 0.15, 1e-2);

  calibration.buildTable(60, 120, 35, true);
  EXPECT_NEAR(stride(calibration, 14), first + 9.5, 1e-2);
}

TEST(MotionCalibration, AcceptsOneGaitOrNeighbouringBins) {
  // The bins of the second run lie 5 apart; with 22 in place of 21 the same split is refused in
  // the test below.
  for (const StepsByBin& run : {StepsByBin{{2, 300}, {9, 300}, {18, 300}}, StepsByBin{{16, 500}, {21, 500}}}) {
    MotionCalibration calibration = built();
    EXPECT_TRUE(calibrate(calibration, run, 5));
  }
}

TEST(MotionCalibration, ARefusedRunChangesNothing) {
  const struct {
    const char* why;
    StepsByBin run;
    double extraCm;
  } cases[] = {
      {"no steps", {}, 5},
      {"half walked", {{16, 500}, {22, 500}}, 5},
      {"no bin to adjust", {{1, 9}, {3, 9}, {5, 9}, {7, 9}, {9, 9}, {11, 9}, {13, 9}, {15, 9}}, 5},
      {"a stride below zero", {{2, 500}, {18, 500}}, -125},
      {"no distance", {{14, 1000}}, -1000},
  };
  // Each case starts from a fresh table. Comparing images also catches changes to fields that the
  // strides do not show.
  for (const auto& [why, run, extraCm] : cases) {
    MotionCalibration calibration = built();
    EXPECT_FALSE(calibrate(calibration, run, extraCm)) << why;
    EXPECT_EQ(calibration.getTableData(), built().getTableData()) << why;
  }
}

}  // namespace
}  // namespace velora::engine

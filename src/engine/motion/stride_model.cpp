/*
 * Estimates stride length in centimetres for a cadence bin from height, weight and sex. The
 * constructor reduces the build to two lengths in inches, one for running and one for walking.
 * strideCm feeds the one that suits the bin into a formula of the cadence, then scales the result
 * by a factor for sex and bin.
 */
#include "engine/motion/stride_model.h"

#include <algorithm>

namespace velora::engine {
namespace {

// The range of builds that the formulas cover.
constexpr int kMinLengthIn = 58;
constexpr int kMaxHeightIn = 78;
constexpr int kMaxRunningLengthIn = 82;
constexpr int kMinBmi = 20;
constexpr int kMaxBmi = 36;
// Below this index a man counts as lean, and runs with a longer stride.
constexpr int kLeanBmi = 25;

constexpr double kStrideCmPerInch = 1.771;

constexpr std::array<double, CalTable::kBins> kFemaleFactors{
    0.9,  0.9,  0.9,  0.9, 0.9,  0.9, 0.9,   0.9,   0.9, 0.91, 0.92, 0.93, 0.94, 0.96, 0.98, 0.99,
    1.01, 1.02, 1.03, 0.9, 0.95, 1.0, 1.025, 1.015, 1.0, 1.0,  1.0,  1.0,  1.0,  1.0,  1.0,  1.0};
constexpr std::array<double, CalTable::kBins> kMaleFactors{
    0.9,  0.9,  0.9,  0.9,  0.9,  0.9,  0.9,   0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.93, 0.96, 0.99,
    1.01, 1.03, 1.05, 0.95, 0.95, 0.95, 0.975, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0,  1.0};

struct WalkingFit {
  double cmTimesMs;
  double offsetCm;
};

// One fit per inch of walking length, from the shortest up.
constexpr std::array<WalkingFit, kMaxHeightIn - kMinLengthIn + 1> kWalkingFits{{
    {19000, -72},  {19500, -74},  {20000, -76},  {21000, -78},  {22500, -81},  {24000, -85},  {25500, -88},
    {26000, -89},  {27000, -92},  {28500, -95},  {30000, -98},  {31500, -101}, {32500, -103}, {33500, -106},
    {35000, -109}, {36000, -111}, {37500, -114}, {39000, -117}, {40500, -121}, {41500, -124}, {42000, -126},
}};

// The cast drops the fraction, so adding 0.5 first rounds a positive value to the nearest whole:
// 24.6 becomes 25.
int roundedWithin(double value, int low, int high) {
  return std::clamp(static_cast<int>(value + 0.5), low, high);
}

/// The height corrected for build: the heavier the runner, the shorter the stride.
int runningLengthIn(int heightIn, int weightLbs, bool female) {
  // The factor 703 converts pounds and inches to the metric index: 160 lbs at 70 in is 22.95,
  // which rounds to 23. The cast keeps the division from being done in integers.
  const int bmi = roundedWithin(static_cast<double>(weightLbs) / (heightIn * heightIn) * 703, kMinBmi, kMaxBmi);
  // For a man of 70 in with index 23 this is 70 * 1.04215 + 3.0 + 2.5 = 78.45, rounded to 78.
  const double length = female ? heightIn * (1 + 2 * (12.53 - 0.769 * bmi) / 100) + 3.5
                               : heightIn * (1 + 1.5 * (34.78 - 1.39 * bmi) / 100) + 3.0 + (bmi < kLeanBmi ? 2.5 : 0.0);
  return roundedWithin(length, kMinLengthIn, kMaxRunningLengthIn);
}

}  // namespace

// Both lengths are computed from the clamped heightIn_, so the class must declare it before them.
StrideModel::StrideModel(int heightIn, int weightLbs, bool female)
    : female_(female),
      heightIn_(std::clamp(heightIn, kMinLengthIn, kMaxHeightIn)),
      runningLengthIn_(runningLengthIn(heightIn_, weightLbs, female)),
      walkingLengthIn_(std::max(heightIn_ - (female ? 2 : 1), kMinLengthIn)) {}

// The bin indexes the factor table unchecked, so it must lie from 0 to kBins - 1.
double StrideModel::strideCm(int bin) const {
  const double cadence = nominalCadenceMs(bin);
  const double factor = (female_ ? kFemaleFactors : kMaleFactors)[bin];
  if (isRunningBin(bin)) {
    return (0.0015 * cadence * cadence - 1.41 * cadence + kStrideCmPerInch * runningLengthIn_ + 307) * factor;
  }
  // The walking length lies between 58 and 77, so the index stays within the table.
  const WalkingFit& fit = kWalkingFits[walkingLengthIn_ - kMinLengthIn];
  // At a walking length of 69 and a cadence of 600 ms this is 52.5 + 122.2 - 101 = 73.7 cm before
  // the factor.
  return (fit.cmTimesMs / cadence + kStrideCmPerInch * walkingLengthIn_ + fit.offsetCm) * factor;
}

}  // namespace velora::engine

#pragma once

#include <array>
#include <cstdint>

#include "engine/motion/cal_table.h"

namespace velora::engine {

/// Cadence bin k holds the step intervals from bound k up to, but not including, bound k + 1.
inline constexpr std::array<std::uint16_t, CalTable::kBins + 1> kCadenceBoundsMs{
    250, 254, 258, 263, 268, 274, 280, 287, 294, 302, 310, 319, 328, 338, 348, 360, 373,
    386, 401, 418, 438, 460, 484, 510, 540, 575, 610, 650, 695, 740, 800, 900, 1000};

constexpr double nominalCadenceMs(int bin) {
  return (kCadenceBoundsMs[bin] + kCadenceBoundsMs[bin + 1]) / 2.0;
}

constexpr bool isRunningBin(int bin) {
  // About 143 steps a minute: few people walk faster, few run slower.
  constexpr double kSlowestRunningCadenceMs = 419.0;
  return nominalCadenceMs(bin) < kSlowestRunningCadenceMs;
}

/// The length of a step at each cadence, as expected of a person's build before any calibration run.
class StrideModel {
public:
  StrideModel(int heightIn, int weightLbs, bool female);

  /// The height, limited to the range that the formulas were fitted on.
  int heightIn() const { return heightIn_; }
  double strideCm(int bin) const;

private:
  bool female_;
  int heightIn_;
  int runningLengthIn_;
  int walkingLengthIn_;
};

}  // namespace velora::engine

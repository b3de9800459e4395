#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/motion/cal_table.h"

namespace velora::engine {

/// The steps of one run of known length, sorted into cadence bins, and the correction of strides that they call for.
class CalibrationRun {
public:
  CalibrationRun() = default;
  /// With `useRecordedDistance` the error is measured against the distances given to `addSteps`, otherwise against
  /// what the table makes of the same steps.
  CalibrationRun(std::uint32_t targetDistCm, bool useRecordedDistance);

  void addSteps(int bin, std::uint32_t steps, std::uint32_t distanceCm);

  /// The table with its distances corrected. None when the run's cadence was too uneven to learn from, or when the
  /// true distance is so short that a step would have no length.
  std::optional<CalTable> adjust(CalTable table) const;

private:
  /// The bin's share of all steps, in percent.
  int pct(int bin) const;
  int pctOfBins(int first, int count) const;
  bool isConcentrated() const;
  double estimatedDistanceCm(const CalTable& table) const;

  std::array<std::uint64_t, CalTable::kBins> cumSteps_{};
  std::uint64_t totalSteps_ = 0;
  std::uint64_t recordedDistCm_ = 0;
  std::uint32_t targetDistCm_ = 0;
  bool useRecordedDistance_ = false;
};

}  // namespace velora::engine

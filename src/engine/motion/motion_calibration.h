#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/motion/cal_table.h"
#include "engine/motion/calibration_row.h"
#include "engine/motion/calibration_run.h"

namespace velora::engine {

/// A runner's distance and calories per step at each cadence: built from the profile, then adjusted by runs of known
/// length. Calories are thousandths of a kilocalorie throughout. A plain value: copy it to keep a table for undo.
class MotionCalibration {
public:
  /// A table that a run has adjusted keeps its distances; only its calories follow the new profile.
  void buildTable(std::uint8_t heightIn, std::uint16_t weightLbs, std::uint8_t age, bool female);
  /// Back to the empty table, which is not valid.
  void reset();

  bool isValid() const { return valid_; }
  const CalTable& table() const { return table_; }
  /// 32 once built or loaded, otherwise 0.
  int getTableEntries() const { return valid_ ? CalTable::kBins : 0; }
  /// A row for the motion engine. Row 0 is the slowest bin; rows beyond the table repeat the fastest.
  CalibrationRow getStepCalibrationEntry(int row) const;
  static int findCadenceBin(std::uint32_t cadenceMs);

  /// The image to store; empty when the table is not valid.
  std::vector<std::uint8_t> getTableData() const;
  static constexpr std::size_t getTableDataSize() { return CalTable::kImageSize; }
  /// An image of the wrong size changes nothing; any other refused image leaves the table empty.
  [[nodiscard]] bool loadTableData(std::span<const std::uint8_t> image);

  /// Zero unless both arguments are positive.
  double getCalories(double meters, double seconds) const;
  static double computeCaloriesWithTime(double weightLbs, double kmPerHour, double seconds);

  /// Starts a calibration run whose true length is `targetDistCm`.
  void startCalibrationAdjust(std::uint32_t targetDistCm, bool useRecordedDistance);
  /// Adds a stretch of the run. Only the slot marked `isLast` adjusts the table, and answers false, with the table
  /// unchanged, when the run is refused (see `CalibrationRun::adjust`).
  [[nodiscard]] bool addCalibrationAdjustmentSlot(std::uint32_t distanceCm, std::uint32_t durationMs,
                                                  std::uint32_t steps, bool isLast);

private:
  void recomputeCalories();

  CalTable table_;
  bool valid_ = false;
  CalibrationRun run_;
};

}  // namespace velora::engine

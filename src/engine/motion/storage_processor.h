#pragma once

#include <array>
#include <cstdint>

#include "engine/motion/aerobic_tracker.h"
#include "engine/motion/calibration_row.h"
#include "engine/motion/motion_context.h"

namespace velora::engine {

/// Gives each credited step its distance and calories, reports it, and keeps the totals and the last hour by minute.
class StorageProcessor {
public:
  static constexpr int kCalibrationRows = 32;
  static constexpr int kMinuteSlots = 60;

  struct MinuteSlot {
    std::uint16_t steps = 0;
    /// Set when the minute closes.
    std::uint16_t distanceDm = 0;
    bool aerobic = false;
  };

  /// Starts with the rows of an average adult.
  explicit StorageProcessor(MotionContext& context);

  /// Rows go from the slowest cadence to the fastest. False for a row outside the table.
  bool setCalibrationRow(int row, const CalibrationRow& entry);
  void storeStep(std::uint32_t relTimeMs, std::uint32_t stepIntervalUs);
  void handleEvent(MotionEvent event);
  /// Takes `MotionResetFlags`. The calibration rows always stay.
  void reset(std::uint8_t flags);

  std::uint32_t getCurrentDayStepCount() const { return closedSteps_ + slots_[currentSlot_].steps; }
  /// Centimetres.
  std::uint32_t getAccumulatedDistance() const { return distanceCm_; }
  /// Thousandths of a kilocalorie.
  std::uint32_t getAccumulatedCalories() const { return calories_; }
  /// Milliseconds: the sum of the steps' intervals.
  std::uint32_t getAccumulatedActivityTime() const { return static_cast<std::uint32_t>(activeTimeUs_ / 1000); }
  std::uint32_t getAerobicStepCount() const { return aerobic_.aerobicSteps(); }

  /// The number of the unfinished minute, counted from 0.
  int currentMinute() const { return baseSlotId_ + currentSlot_; }
  /// The unfinished minute, or one of the 59 before it.
  const MinuteSlot& slot(int minute) const { return slots_[minute % kMinuteSlots]; }

private:
  const CalibrationRow& rowFor(std::uint32_t stepIntervalUs) const;
  void closeMinute();

  MotionContext& context_;
  std::array<CalibrationRow, kCalibrationRows> rows_;
  std::array<MinuteSlot, kMinuteSlots> slots_{};
  int currentSlot_ = 0;
  int baseSlotId_ = 0;
  AerobicTracker aerobic_;
  std::uint32_t closedSteps_ = 0;
  std::uint32_t closedDistanceCm_ = 0;
  std::uint32_t distanceCm_ = 0;
  std::uint32_t calories_ = 0;
  std::uint64_t activeTimeUs_ = 0;
};

}  // namespace velora::engine

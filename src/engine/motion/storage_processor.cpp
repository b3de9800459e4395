/*
 * Looks up each step's distance and calories by its interval, adds them to the totals and counts
 * the step in the open slot of a ring of minutes. The Minute event closes that slot, moves its
 * steps into closedSteps_ and clears the next one. The day's count is therefore the closed steps
 * plus the open slot.
 */
#include "engine/motion/storage_processor.h"

#include <algorithm>

namespace velora::engine {
namespace {

constexpr std::array<CalibrationRow, StorageProcessor::kCalibrationRows> kDefaultRows{{
    {667, 71, 41},
    {594, 79, 42},
    {550, 89, 45},
    {492, 96, 58},
    {451, 107, 81},
    {429, 117, 90},
    {411, 132, 103},
    {0, 143, 113},
}};

}

StorageProcessor::StorageProcessor(MotionContext& context) : context_(context), rows_(kDefaultRows) {}

bool StorageProcessor::setCalibrationRow(int row, const CalibrationRow& entry) {
  if (row < 0 || row >= kCalibrationRows) {
    return false;
  }
  rows_[row] = entry;
  return true;
}

void StorageProcessor::storeStep(std::uint32_t relTimeMs, std::uint32_t stepIntervalUs) {
  const CalibrationRow& row = rowFor(stepIntervalUs);
  distanceCm_ += row.cmPerStep;
  calories_ += row.calPerStep;
  context_.callStepMeasurementHandler({row.cmPerStep, row.calPerStep, stepIntervalUs, relTimeMs});
  ++slots_[currentSlot_].steps;
  activeTimeUs_ += stepIntervalUs;
}

void StorageProcessor::handleEvent(MotionEvent event) {
  if (event == MotionEvent::Minute) {
    closeMinute();
  }
}

void StorageProcessor::reset(std::uint8_t flags) {
  if (flags & ResetSteps) {
    closedSteps_ = 0;
    slots_[currentSlot_].steps = 0;
    slots_[currentSlot_].aerobic = false;
    aerobic_ = {};
  }
  if (flags & ResetDistance) {
    // Cleared together because closeMinute subtracts one from the other, and the unsigned
    // difference would wrap if only the total went back to zero.
    distanceCm_ = 0;
    closedDistanceCm_ = 0;
  }
  if (flags & ResetCalories) {
    calories_ = 0;
  }
  if (flags & ResetMinuteSlots) {
    currentSlot_ = 0;
    baseSlotId_ = 0;
    slots_[0] = {};
  }
  if (flags & ResetActiveTime) {
    activeTimeUs_ = 0;
  }
}

// Takes the first row whose minimum the interval reaches, so the order of the rows matters. With
// the default rows, 500000 us falls short of 667, 594 and 550 ms and takes the row of 492.
const CalibrationRow& StorageProcessor::rowFor(std::uint32_t stepIntervalUs) const {
  // The last row is not searched: it takes whatever is faster than all the others.
  return *std::find_if(rows_.begin(), rows_.end() - 1,
                       [=](const CalibrationRow& row) { return row.cadMinMs * 1000U <= stepIntervalUs; });
}

void StorageProcessor::closeMinute() {
  MinuteSlot& closing = slots_[currentSlot_];
  closing.aerobic = aerobic_.isAerobic();
  aerobic_.closeMinute(closing.steps);
  closedSteps_ += closing.steps;
  // Adding 5 rounds to the nearest decimetre: 714 cm becomes 71 and 715 becomes 72.
  closing.distanceDm = static_cast<std::uint16_t>((distanceCm_ - closedDistanceCm_ + 5) / 10);
  closedDistanceCm_ = distanceCm_;

  if (++currentSlot_ == kMinuteSlots) {
    currentSlot_ = 0;
    // Whole turns keep baseSlotId_ a multiple of 60, so slot finds a minute by its remainder:
    // minute 75 is in slot 15.
    baseSlotId_ += kMinuteSlots;
  }
  slots_[currentSlot_] = {};
}

}  // namespace velora::engine

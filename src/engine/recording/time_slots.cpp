/*
 * Spreads a run's totals over evenly spaced slots. integrateSpeed first gives each slot the area
 * under the speed curve within it; calculateTimeSlots then turns those areas into shares of the
 * totals, counted from the start.
 */
#include "engine/recording/time_slots.h"

#include "engine/location/saturate.h"

namespace velora::engine {
namespace {

/// Gives each slot its speed, and the distance covered within it.
void integrateSpeed(std::span<const HybridDataRecord> records, double intervalSec, std::span<TimeSlot> slots) {
  // Slot 0 is the start of the run and keeps its zeros.
  std::size_t slot = 1;
  double reachedSec = 0;
  double previousSpeed = 0;
  for (const HybridDataRecord& record : records) {
    const double speed = record.hybridData.speedMetersPerSec;
    const double meanSpeed = (std::exchange(previousSpeed, speed) + speed) / 2;
    for (; slot < slots.size(); ++slot) {
      const double boundarySec = static_cast<double>(slot) * intervalSec;
      const double untilSec = std::min(boundarySec, record.durationSec);
      // With slots of 10 s, speed 2 at 4 s and speed 4 at 12 s, slot 1 gets 1 * 4 + 3 * 6 = 22 and
      // slot 2 gets 3 * 2 = 6.
      slots[slot].distanceMeters += meanSpeed * (untilSec - std::exchange(reachedSec, untilSec));
      // The slot is not full yet, so the next record continues with it.
      if (boundarySec >= record.durationSec) {
        break;
      }
      slots[slot].speedMetersPerSec = speed;
    }
  }
}

}  // namespace

std::vector<TimeSlot> calculateTimeSlots(std::span<const HybridDataRecord> records, const ActivitySummaryData& totals,
                                         std::size_t count, double intervalSec) {
  std::vector<TimeSlot> slots(count);
  integrateSpeed(records, intervalSec, slots);
  double integral = 0;
  for (const TimeSlot& slot : slots) {
    integral += slot.distanceMeters;
  }
  // Without any area there is nothing to divide by, and the slots return without shares.
  if (integral <= 0) {
    return slots;
  }
  double covered = 0;
  std::uint32_t calories = 0;
  for (TimeSlot& slot : slots) {
    covered += slot.distanceMeters;
    calories += saturateToUnsigned(totals.calories * (slot.distanceMeters / integral));
    slot.calories = calories;
    // Turns the slot's own distance into one from the start, so it must come after the sum and the
    // calories have read it.
    slot.distanceMeters = totals.distanceMeters * (covered / integral);
    slot.activeTimeSec = totals.activeTimeSec * (covered / integral);
  }
  return slots;
}

}  // namespace velora::engine

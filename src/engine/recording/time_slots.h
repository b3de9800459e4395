#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/recording/records.h"

namespace velora::engine {

/// A run at one multiple of the slot interval. The amounts count from its start.
struct TimeSlot {
  double speedMetersPerSec = 0;
  double distanceMeters = 0;
  std::uint32_t calories = 0;
  double activeTimeSec = 0;
};

/// Shares a run's totals among the slots by the area under its speed curve, which is smoother than the fused distance:
/// that arrives in lumps. The slots must reach past the end of the run, or they would be credited with all of it.
std::vector<TimeSlot> calculateTimeSlots(std::span<const HybridDataRecord> records, const ActivitySummaryData& totals,
                                         std::size_t count, double intervalSec);

}  // namespace velora::engine

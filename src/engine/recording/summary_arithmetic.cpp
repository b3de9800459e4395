/*
 * Keeps running totals of a run: addStep and addHybrid each add one record to different fields,
 * and difference subtracts two readings of such totals. None of them keeps state of its own.
 */
#include "engine/recording/summary_arithmetic.h"

#include <algorithm>

namespace velora::engine {

// Each call counts one step and converts to seconds and metres: 750 ms and 110 cm add 0.75 s and
// 1.1 m.
void addStep(ActivitySummaryData& totals, const StepData& step) {
  ++totals.stepCount;
  totals.activeTimeSec += step.activeTimeMs / 1000.0;
  totals.accelDistance += step.distanceCm / 100.0;
}

// Leaves step count, active time and duration alone, so a caller that needs those has to maintain
// them separately.
void addHybrid(ActivitySummaryData& totals, const HybridData& update) {
  totals.distanceMeters += update.distanceMeters;
  totals.locationDistance += update.locationDistanceMeters;
  totals.activeLocationTime += update.activeLocationTimeSec;
  totals.signalLossCount += update.signalLossCount;
  totals.locationCount += update.locationCount;
  totals.calories += update.calories;
}

ActivitySummaryData difference(const ActivitySummaryData& later, const ActivitySummaryData& earlier) {
  ActivitySummaryData between;
  // Comes first because the duration caps the active time: if 2 s passed and 3 s of stepping were
  // reported, the result is 2 s.
  between.durationSec = later.durationSec - earlier.durationSec;
  // Steps are reported late, so a short stretch can be credited with more stepping than it had time for.
  between.activeTimeSec = std::min(later.activeTimeSec - earlier.activeTimeSec, between.durationSec);
  between.stepCount = later.stepCount - earlier.stepCount;
  between.distanceMeters = later.distanceMeters - earlier.distanceMeters;
  between.calories = later.calories - earlier.calories;
  between.deadAccelTimeSec = later.deadAccelTimeSec - earlier.deadAccelTimeSec;
  between.activeLocationTime = later.activeLocationTime - earlier.activeLocationTime;
  between.locationDistance = later.locationDistance - earlier.locationDistance;
  between.accelDistance = later.accelDistance - earlier.accelDistance;
  between.signalLossCount = later.signalLossCount - earlier.signalLossCount;
  between.locationCount = later.locationCount - earlier.locationCount;
  return between;
}

}  // namespace velora::engine

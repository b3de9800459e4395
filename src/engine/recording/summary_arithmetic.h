#pragma once

#include "engine/hub/activity_data.h"

namespace velora::engine {

/// Counts the step, its time and its length. The fused distance and the calories come from the fusion instead.
void addStep(ActivitySummaryData& totals, const StepData& step);

/// Counts the fused distance and calories of an update, and what it tells of the positions.
void addHybrid(ActivitySummaryData& totals, const HybridData& update);

/// What was gathered between two readings of the same totals. It has no start time and no name.
ActivitySummaryData difference(const ActivitySummaryData& later, const ActivitySummaryData& earlier);

}  // namespace velora::engine

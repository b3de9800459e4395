#pragma once

#include <vector>

#include "model/settings/setting_types.h"

namespace velora::screens {

/// What a Challenge Me picker offers. The minimum never exceeds the maximum.
struct GoalRange {
  /// What the last run achieved.
  double reference = 0;
  double minimum = 0;
  double proposal = 0;
  double maximum = 0;
};

/// In miles or kilometers.
GoalRange fartherGoalRange(double lastRunMeters);
/// In minutes per mile or kilometer.
GoalRange fasterGoalRange(double lastRunMetersPerSec);
/// In seconds.
GoalRange longerGoalRange(double lastRunSec);

/// One of the runner's records, as a goal. A figure that is no part of it is 0.
struct RecordGoal {
  model::VLDoMoreBeatMode mode;
  double meters = 0;
  double seconds = 0;
};

/// The farthest and the longest run, then the fastest splits up to the first length never run. Empty without runs.
std::vector<RecordGoal> recordGoals();

}  // namespace velora::screens

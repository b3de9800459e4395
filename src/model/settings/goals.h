#pragma once

#include "model/settings/setting_types.h"

namespace velora::model {

// What the stored run set-up asks of the next run.

/// A challenge to run faster counts as a distance goal.
bool currentRunHasDistanceGoal();
bool currentRunHasTimeGoal();
bool currentRunHasGoal();

/// In meters. As goals, the half marathon and the marathon are 13.1 and 26.2 miles.
double distanceForVLDistance(VLDistance distance);

/// Both answer whether or not the run has such a goal.
double currentGoalDistanceInMeters();
double currentGoalDurationInSeconds();

/// 0 when feedback does not go by distance, or by time.
double feedbackIntervalDistanceInMeters();
double feedbackIntervalTimeInSeconds();

/// The user's unit; but `forGoal`, that of a distance run's preset, so that a 5K is spoken of in kilometers.
VLDistanceUnits goalDistanceUnitsForFeedback(bool forGoal);

}  // namespace velora::model

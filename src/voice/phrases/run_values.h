#pragma once

#include "model/settings/setting_types.h"

namespace velora::voice {

/// The kind of goal that a run is spoken about.
enum class WorkoutMode { Basic = 0, Distance = 1, Time = 2, DoMore = 3 };

/// What a trigger's phrase says of its distance or time.
enum class WorkoutProgress { Completed = 0, Halfway = 1, ToGo = 2, BeyondGoal = 4 };

/// The set-up and the live values of the run, from which phrases and triggers are made.
struct RunValues {
  WorkoutMode workoutMode = WorkoutMode::Basic;
  /// Meters for a distance goal, seconds for a time goal.
  double workoutGoal = 0;
  /// Meters between reports; 0 for none.
  double distanceInterval = 0;
  /// Seconds between reports; 0 for none.
  double durationInterval = 0;
  /// The runner's unit.
  model::VLDistanceUnits currentUnits = model::VLDistanceUnits::Miles;
  /// The unit of the distance goal.
  model::VLDistanceUnits runUnits = model::VLDistanceUnits::Miles;

  double currentMeters = 0;
  double currentSeconds = 0;
  /// The fraction of the goal done.
  double currentProgress = 0;

  /// Past the half and short of the goal, in a run of this mode.
  bool inHomeStretch(WorkoutMode mode) const {
    return workoutMode == mode && currentProgress > 0.5 && currentProgress < 1;
  }
  bool reachedGoal(WorkoutMode mode) const { return workoutMode == mode && currentProgress >= 1; }
};

double metersPerUnit(model::VLDistanceUnits units);

}  // namespace velora::voice

#pragma once

#include <optional>

#include "engine/hub/activity_snapshot.h"
#include "model/settings/setting_types.h"

namespace velora::screens {

/// What kind of run this is, and what it aims at.
struct RunGoal {
  /// From the stored run set-up.
  static RunGoal fromSettings();

  /// The share of the goal that is done, which may exceed 1; 0 without a goal. Distance counts before time.
  double progress(const engine::ActivitySummary& summary) const;

  model::VLWorkoutMode workoutMode = model::VLWorkoutMode::Basic;
  model::VLRunMode runMode = model::VLRunMode::Outdoors;
  model::VLDoMoreMode doMoreMode = model::VLDoMoreMode::Farther;
  /// Each is 0 for none.
  double distanceMeters = 0;
  double durationSec = 0;
};

/// The best of the earlier runs.
struct RunRecords {
  double longestSec = 0;
  double farthestMeters = 0;
};

enum class Milestone { Goal, TimeRecord, DistanceRecord };

/// What the run is close to, or past: the stored goal or, on a basic run, a record. `records` is none on a first run.
std::optional<Milestone> milestoneWithinReach(const engine::ActivitySummary& summary, model::VLWorkoutMode mode,
                                              const std::optional<RunRecords>& records);

}  // namespace velora::screens

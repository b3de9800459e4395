/*
 * Reads the stored set-up into a goal and measures a run's totals against a goal or against
 * earlier records. A zero distance or duration stands for no such goal throughout, which is why
 * fromSettings leaves the unused one at 0 and progress tests before it divides.
 */
#include "screens/run/state/run_goal.h"

#include "model/settings/goals.h"
#include "model/settings/settings.h"
#include "model/settings/units.h"

namespace velora::screens {
namespace {

using model::VLDoMoreBeatMode;
using model::VLDoMoreMode;
using model::VLWorkoutMode;

// Even the smallest goal should not be "almost reached" on the doorstep.
constexpr double kEarliestPromptMeters = 200;
// Both are about a minute of running: time enough to start one more song.
constexpr double kPromptLeadSec = 55;
constexpr double kPromptLeadMeters = 0.125 * model::kMetersPerMile;

}  // namespace

RunGoal RunGoal::fromSettings() {
  RunGoal goal{model::currentWorkoutMode(), model::currentRunMode(), model::currentDoMoreMode()};
  if (goal.workoutMode != VLWorkoutMode::ChallengeMe) {
    goal.durationSec = model::currentRunHasTimeGoal() ? model::currentGoalDurationInSeconds() : 0;
    goal.distanceMeters = model::currentRunHasDistanceGoal() ? model::currentGoalDistanceInMeters() : 0;
    return goal;
  }
  const auto beats = [&](VLDoMoreBeatMode record) {
    return goal.doMoreMode == VLDoMoreMode::BeatRun && model::currentBeatMode() == record;
  };
  // A challenge of speed has both a distance and a time.
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Distance stays 0 for a challenge to run longer or to beat the longest run, and time stays 0
  // below for the opposite pair. Any other challenge gets both, and progress then goes by the
  // distance.
  if (goal.doMoreMode != VLDoMoreMode::Longer && !beats(VLDoMoreBeatMode::LongestRun)) {
    goal.distanceMeters = defaults.real(model::kUDDoMoreFartherDistance);
  }
  if (goal.doMoreMode != VLDoMoreMode::Farther && !beats(VLDoMoreBeatMode::FarthestRun)) {
    goal.durationSec = defaults.real(model::kUDDoMoreLongerSeconds);
  }
  return goal;
}

// With a goal of 5000 m, 2500 m gives 0.5 and 6000 m gives 1.2, whatever the time.
double RunGoal::progress(const engine::ActivitySummary& summary) const {
  if (distanceMeters > 0) {
    return summary.distanceMeters / distanceMeters;
  }
  return durationSec > 0 ? summary.durationSec / durationSec : 0;
}

std::optional<Milestone> milestoneWithinReach(const engine::ActivitySummary& summary, VLWorkoutMode mode,
                                              const std::optional<RunRecords>& records) {
  // Holds for time goals too: a runner who has hardly moved gets no prompt, however long the run
  // has lasted.
  if (summary.distanceMeters < kEarliestPromptMeters) {
    return std::nullopt;
  }
  // A target already passed gives a negative difference and so counts as near. A goal of 1800 s is
  // near from 1745 s on.
  const auto nearsTime = [&](double sec) { return sec - summary.durationSec <= kPromptLeadSec; };
  const auto nearsDistance = [&](double meters) { return meters - summary.distanceMeters <= kPromptLeadMeters; };
  // A basic run without records falls back to the stored goal; with records, the goal is not
  // looked at.
  if (mode != VLWorkoutMode::Basic || !records) {
    const bool isClose = (model::currentRunHasTimeGoal() && nearsTime(model::currentGoalDurationInSeconds())) ||
                         (model::currentRunHasDistanceGoal() && nearsDistance(model::currentGoalDistanceInMeters()));
    return isClose ? std::optional(Milestone::Goal) : std::nullopt;
  }
  // Time is asked first, so a run close to both records reports the time record.
  if (nearsTime(records->longestSec)) {
    return Milestone::TimeRecord;
  }
  return nearsDistance(records->farthestMeters) ? std::optional(Milestone::DistanceRecord) : std::nullopt;
}

}  // namespace velora::screens

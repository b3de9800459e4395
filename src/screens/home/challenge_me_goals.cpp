/*
 * Works out the figures behind the Challenge Me screens: a range of goals for each picker, and the
 * list of records. Each range function takes the last run's figure in metric units or seconds,
 * raises it by the proposal factor and keeps the least goal better than the reference.
 */
#include "screens/home/challenge_me_goals.h"

#include <algorithm>
#include <cmath>

#include "model/records/workout.h"
#include "model/settings/calculations.h"

namespace velora::screens {
namespace {

using model::kSecondsPerMinute;
using model::VLDoMoreBeatMode;
using model::Workout;

// Five per cent more than last time is felt, and within reach.
constexpr double kProposedFactor = 1.05;

// Both the least reference and the least gain, in miles or kilometers.
constexpr double kLeastDistance = 0.01;
constexpr double kFarthestGoal = 100;
// Slower than this is no run to improve on, and its pace would not fit the wheel.
constexpr double kLeastMetersPerSec = 1;
constexpr double kLeastSpeedFactor = 1.001;
constexpr double kFastestPaceMinutes = 1;
constexpr double kLeastExtraSec = 2 * kSecondsPerMinute;
constexpr double kLongestGoalSec = 11 * model::kSecondsPerHour + 59 * kSecondsPerMinute;

/// Somebody who has run beyond the usual limit can still be challenged, up to the proposal.
GoalRange limitedRange(double reference, double minimum, double proposal, double limit) {
  // With a limit of 100, a minimum of 5.01 leaves the maximum at 100. A minimum of 120.01 is past
  // it, so a proposal of 126 becomes the maximum and the range is not turned around.
  return {reference, minimum, proposal, minimum <= limit ? limit : proposal};
}

}  // namespace

GoalRange fartherGoalRange(double lastRunMeters) {
  const double reference = std::max(model::distanceInCurrentUnits(lastRunMeters), kLeastDistance);
  const double minimum = static_cast<float>(reference + kLeastDistance);
  const double raised = reference * kProposedFactor;
  // After 5 km the minimum is 5.01 and the proposal 5.25. After 0.1 km, five per cent more is
  // 0.105, short of the minimum of 0.11, so 0.12 is proposed.
  const double proposal = static_cast<float>(raised > minimum ? raised : minimum + kLeastDistance);
  return limitedRange(reference, minimum, proposal, kFarthestGoal);
}

GoalRange fasterGoalRange(double lastRunMetersPerSec) {
  const double speed = std::max(lastRunMetersPerSec, kLeastMetersPerSec);
  const double proposal = model::paceMinutesFromSpeed(speed * kProposedFactor);
  const double slowest = model::paceMinutesFromSpeed(speed * kLeastSpeedFactor);
  // A faster pace is a smaller number, so the slowest goal is the maximum. At 2.5 m/s, in
  // kilometers, the reference is about 6.67 minutes, the proposal 6.35 and the maximum 6.66. If
  // even the slowest goal is under one minute, the proposal serves as the minimum.
  return {model::paceMinutesFromSpeed(speed), slowest >= kFastestPaceMinutes ? kFastestPaceMinutes : proposal, proposal,
          slowest};
}

GoalRange longerGoalRange(double lastRunSec) {
  const double reference = std::ceil(lastRunSec);
  // Drops the odd seconds and adds two minutes, which makes a whole minute more than one minute
  // above the reference: 1831 seconds gives 1800 + 120 = 1920.
  const double minimum = reference - std::fmod(reference, kSecondsPerMinute) + kLeastExtraSec;
  const double proposal = static_cast<float>(std::max(minimum, reference * kProposedFactor));
  return limitedRange(reference, minimum, proposal, kLongestGoalSec);
}

std::vector<RecordGoal> recordGoals() {
  const auto farthest = Workout::farthestWorkout();
  const auto longest = Workout::longestWorkout();
  if (!farthest || !longest) {
    return {};
  }
  std::vector<RecordGoal> records{{.mode = VLDoMoreBeatMode::FarthestRun, .meters = farthest->distance()},
                                  {.mode = VLDoMoreBeatMode::LongestRun, .seconds = longest->duration()}};
  for (int index = 0; index < std::ssize(model::kFastestDistanceMeters); ++index) {
    const auto length = static_cast<model::VLFastestDistance>(index);
    const auto run = Workout::workoutWithFastest(length);
    if (!run) {
      break;
    }
    const auto& split = (*run).*Workout::keyForFastestDistance(length);
    // Adding the index works only while the fastest modes follow Fastest1K in the same order as
    // VLFastestDistance and kFastestDistanceMeters.
    records.push_back({static_cast<VLDoMoreBeatMode>(static_cast<int>(VLDoMoreBeatMode::Fastest1K) + index),
                       model::kFastestDistanceMeters[index], split()});
  }
  return records;
}

}  // namespace velora::screens

/*
 * Works out what the next run aims for from the stored settings: whether it has a distance or time
 * goal, how large that is, and how often feedback comes. Goals come back in meters and seconds
 * whatever units the user has chosen. The amount functions do not check that such a goal applies,
 * so ask currentRunHasDistanceGoal() or currentRunHasTimeGoal() first.
 */
#include "model/settings/goals.h"

#include "model/settings/calculations.h"
#include "model/settings/settings.h"

namespace velora::model {
namespace {

double storedNumber(DefaultsKey key) {
  return platform::UserDefaults::standard().real(key);
}

bool isChallenge(VLDoMoreMode kind) {
  // Both tests are needed, as the challenge kind is a setting of its own and says nothing about
  // the workout mode.
  return currentWorkoutMode() == VLWorkoutMode::ChallengeMe && currentDoMoreMode() == kind;
}

bool isChallengeToBeat(VLDoMoreBeatMode run) {
  return isChallenge(VLDoMoreMode::BeatRun) && currentBeatMode() == run;
}

}  // namespace

bool currentRunHasDistanceGoal() {
  return currentWorkoutMode() == VLWorkoutMode::Distance || isChallenge(VLDoMoreMode::Farther) ||
         isChallenge(VLDoMoreMode::Faster) || isChallengeToBeat(VLDoMoreBeatMode::FarthestRun);
}

bool currentRunHasTimeGoal() {
  return currentWorkoutMode() == VLWorkoutMode::Time || isChallenge(VLDoMoreMode::Longer) ||
         isChallengeToBeat(VLDoMoreBeatMode::LongestRun);
}

bool currentRunHasGoal() {
  return currentRunHasDistanceGoal() || currentRunHasTimeGoal();
}

// The half marathon comes to 13.1 miles, about 21,082 m, and is not interchangeable with the
// 21,097.494 m in kFastestDistanceMeters.
double distanceForVLDistance(VLDistance distance) {
  switch (distance) {
    case VLDistance::OneK:
      return metersFromKilometers(1);
    case VLDistance::OneMile:
      return metersFromMiles(1);
    case VLDistance::FiveK:
      return metersFromKilometers(5);
    case VLDistance::FiveMiles:
      return metersFromMiles(5);
    case VLDistance::TenK:
      return metersFromKilometers(10);
    case VLDistance::HalfMarathon:
      return metersFromMiles(13.1);
    case VLDistance::Marathon:
      return metersFromMiles(26.2);
    case VLDistance::Custom:
      break;
  }
  return storedNumber(kUDRunDistanceCustom);
}

double currentGoalDistanceInMeters() {
  // A challenge has its own stored distance, and the preset chosen for ordinary runs is ignored.
  if (currentWorkoutMode() == VLWorkoutMode::ChallengeMe) {
    return storedNumber(kUDDoMoreFartherDistance);
  }
  return distanceForVLDistance(currentRunDistance());
}

double currentGoalDurationInSeconds() {
  if (currentWorkoutMode() == VLWorkoutMode::ChallengeMe) {
    return storedNumber(kUDDoMoreLongerSeconds);
  }
  switch (currentRunDuration()) {
    case VLDuration::Minutes5:
      return 5 * kSecondsPerMinute;
    case VLDuration::Minutes15:
      return 15 * kSecondsPerMinute;
    case VLDuration::Minutes30:
      return 30 * kSecondsPerMinute;
    case VLDuration::Minutes45:
      return 45 * kSecondsPerMinute;
    case VLDuration::Minutes60:
      return 60 * kSecondsPerMinute;
    case VLDuration::Custom:
      break;
  }
  return storedNumber(kUDRunDurationCustom);
}

double feedbackIntervalDistanceInMeters() {
  // Stored in the user's unit: 1.0 is 1000 m or one mile.
  return distanceInMetersFromCurrentUnits(storedNumber(kUDFeedbackIntervalForDistance));
}

double feedbackIntervalTimeInSeconds() {
  return storedNumber(kUDFeedbackIntervalForTime) * kSecondsPerMinute;
}

// A preset goal is spoken of in the unit it is named for, so 5K stays in kilometers for someone
// who uses miles. Marathons and custom distances follow the user's setting.
VLDistanceUnits goalDistanceUnitsForFeedback(bool forGoal) {
  if (!forGoal || currentWorkoutMode() != VLWorkoutMode::Distance) {
    return currentDistanceUnits();
  }
  switch (currentRunDistance()) {
    case VLDistance::OneK:
    case VLDistance::FiveK:
    case VLDistance::TenK:
      return VLDistanceUnits::Kilometers;
    case VLDistance::OneMile:
    case VLDistance::FiveMiles:
      return VLDistanceUnits::Miles;
    default:
      return currentDistanceUnits();
  }
}

}  // namespace velora::model

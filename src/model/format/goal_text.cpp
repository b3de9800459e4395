/*
 * Puts the user's goals into words: preset durations and distances, the current challenge, and the
 * challenge in a reminder. Presets have fixed localized names, while custom values are read from
 * the settings and formatted in the current units. Both challenge texts end in challengeTarget,
 * which is handed a function that looks up the numbers.
 */
#include "model/format/goal_text.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/settings/goals.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::localized;
using platform::UserDefaults;

QString distanceWithUnit(double meters) {
  return distanceStringConvertedForCurrentVLDistanceUnits(meters, true) + u' ' + currentDistanceUnitsAbbreviation();
}

// The lookup function lets one switch serve both the current settings and the values kept with a
// reminder. Only the number of the chosen mode is read, and a mode without a number of its own
// gives an empty text.
QString challengeTarget(VLDoMoreMode mode, const std::function<double(DefaultsKey)>& number) {
  switch (mode) {
    case VLDoMoreMode::Farther:
      return distanceWithUnit(number(kUDDoMoreFartherDistance));
    case VLDoMoreMode::Faster:
      return paceStringFromSpeed(number(kUDDoMoreFasterSpeed));
    case VLDoMoreMode::Longer:
      return shortStringForDurationSeconds(number(kUDDoMoreLongerSeconds));
    default:
      return {};
  }
}

}  // namespace

QString stringForVLDuration(VLDuration duration) {
  switch (duration) {
    case VLDuration::Minutes5:
      return localized(u"5 min"_s);
    case VLDuration::Minutes15:
      return localized(u"15 min"_s);
    case VLDuration::Minutes30:
      return localized(u"30 min"_s);
    case VLDuration::Minutes45:
      return localized(u"45 min"_s);
    case VLDuration::Minutes60:
      return localized(u"60 min"_s);
    case VLDuration::Custom:
      return shortStringForDurationSeconds(UserDefaults::standard().real(kUDRunDurationCustom));
  }
  // Reached when the value is none of the enumerators, as a cast from a stored integer can be.
  return {};
}

QString stringForVLDistance(VLDistance distance) {
  switch (distance) {
    case VLDistance::OneK:
      return localized(u"1K"_s);
    case VLDistance::OneMile:
      return localized(u"1 mile"_s);
    case VLDistance::FiveK:
      return localized(u"5K"_s);
    case VLDistance::FiveMiles:
      return localized(u"5 miles"_s);
    case VLDistance::TenK:
      return localized(u"10K"_s);
    case VLDistance::HalfMarathon:
      return localized(u"Half marathon"_s);
    case VLDistance::Marathon:
      return localized(u"Marathon"_s);
    case VLDistance::Custom:
      // The unit is added here because a custom distance, unlike the presets, follows the user's
      // current units.
      return distanceWithUnit(distanceForVLDistance(distance));
  }
  return {};
}

// Only the other presets use the format, which needs one placeholder for the name: "5K" goes in
// its place. The marathons have sentences of their own, and a custom distance is returned bare.
QString facebookStringForVLDistance(const QString& format, VLDistance distance) {
  switch (distance) {
    case VLDistance::HalfMarathon:
      return localized(u"Trying to go for half a marathon."_s);
    case VLDistance::Marathon:
      return localized(u"Trying to go for a marathon."_s);
    case VLDistance::Custom:
      return stringForVLDistance(distance);
    default:
      return platform::stringWithFormat(format, stringForVLDistance(distance));
  }
}

QString stringForCurrentDoMoreGoal() {
  const UserDefaults& defaults = UserDefaults::standard();
  const auto mode = static_cast<VLDoMoreMode>(defaults.integer(kUDDoMoreMode));
  // Handled before challengeTarget, which has no case for beating a run and would return an empty
  // text.
  if (mode == VLDoMoreMode::BeatRun) {
    return stringForVLDoMoreBeatMode(currentBeatMode());
  }
  return challengeTarget(mode, [&](DefaultsKey key) { return defaults.real(key); });
}

QString reminderAlertMessage() {
  // Mode and numbers come from the reminder's own settings, so a later change of the current goal
  // does not alter them here.
  const platform::Value reminder = UserDefaults::standard().value(kUDReminderSettings);
  auto mode = static_cast<VLDoMoreMode>(reminder[kUDDoMoreMode].toInt());
  if (mode == VLDoMoreMode::BeatRun) {
    const auto run = static_cast<VLDoMoreBeatMode>(reminder[kUDBeatRunRow].toInt());
    // Beating a run is put as a plain target: the longest run becomes a duration, any other choice
    // a distance.
    mode = run == VLDoMoreBeatMode::LongestRun ? VLDoMoreMode::Longer : VLDoMoreMode::Farther;
  }
  return challengeTarget(mode, [&](DefaultsKey key) { return reminder[key].toDouble(); });
}

}  // namespace velora::model

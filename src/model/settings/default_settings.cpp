/*
 * Holds the default settings and applies them in two ways. registerDefaultSettings() registers the
 * grouped dictionaries as fallbacks, while setAppDefaults() writes them with set(), along with
 * some values of its own and without the keys that must survive. A default added to one of the
 * groups therefore takes part in both, unless it is also listed as surviving.
 */
#include <QStringList>

#include "model/settings/app_defaults.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::Date;
using platform::Dictionary;

// About 1,969 years before 1970, so a real date compares as later.
constexpr Date kDistantPast = Date::since1970(-62135596800);

// The region decides both unit settings: "en_US" gives English units and miles, "en_GB" metric
// units and kilometers. The custom goals are in meters and seconds, and equal the presets beside
// them: 1800 seconds is 30 minutes.
Dictionary runDefaults() {
  const bool american = platform::Localization::shared().localeIdentifier().endsWith(u"US");
  return {
      {kUDUnits, american ? VLUnits::English : VLUnits::Metric},
      {kUDDistanceUnits, american ? VLDistanceUnits::Miles : VLDistanceUnits::Kilometers},
      {kUDGender, VLGender::NotSet},
      {kUDRunMode, VLRunMode::Outdoors},
      {kUDWorkoutMode, VLWorkoutMode::Basic},
      {kUDMusicMode, VLMusicMode::NoMusic},
      {kUDOrientation, ScreenOrientation::Portrait},
      {kUDPauseForPhoneCall, false},
      {kUDMusicCoupling, true},
      {kUDRunDistance, VLDistance::FiveK},
      {kUDRunDistanceCustom, 5000},
      {kUDRunDuration, VLDuration::Minutes30},
      {kUDRunDurationCustom, 1800},
      {kUDBoostsongTitle, platform::localized(u"(none selected)"_s)},
      {kUDDoMoreFactor, double{1.05F}},
      {kUDCalibrationDriverControllerShown, false},
      {kUDPullToRefreshUsed, false},
      {kUDUserShownDeletionWarningAndDeletedRun, false},
  };
}

// The feedback intervals are in minutes and in the user's own distance unit, so 1.0 means every
// kilometer or every mile.
Dictionary voiceDefaults() {
  return {
      {kUDVoiceType, VLGender::Female},
      {kUDVoiceLanguageCode, "en_US"},
      {kUDGlobalAudioFeedbackOn, true},
      {kUDTimeFeedbackAudioOn, true},
      {kUDDistanceFeedbackAudioOn, true},
      {kUDPaceFeedbackAudioOn, true},
      {kUDPraisesFeedbackAudioOn, true},
      {kUDFeedbackIntervalForTime, 0.0},
      {kUDFeedbackIntervalForDistance, 1.0},
      {kUDPraisesMilestoneMetersAchieved, 0.0},
      {kUDPraisesMilestoneMilesAchieved, 0.0},
      {kUDMilestoneDistanceUpdated, false},
      // A pack's entity tag is kept under its file name. This is the tag of the pack that comes with the application.
      {u"en.zip"_s, "\"5b1e07c94a2d46f38e60d7a1c3f92b84\""},
      {kUDLocalizedAssetNagDate, kDistantPast},
      {kUDLocalizedAssetUpdateDate, kDistantPast},
      {kUDLocalizedAssetNeedToDiplayUpdateAlert, false},
  };
}

// The history sync date is taken anew at each call, so it is the time of registering or of the
// reset, not a fixed value.
Dictionary accountDefaults() {
  return {
      {kUDEcnEnv, "prod"},           {kUDShouldPromptForLogin, false},  {kUDShouldAutoSync, false},
      {kUDPushPrefSent, false},      {kUDHistorySyncDate, Date::now()}, {kUDServerRuns, 0},
      {kUDServerDistanceTotal, 0.0}, {kUDServerDurationTotal, 0.0},     {kUDServerCaloriesTotal, 0.0},
      {KUDServerAveragePace, 0.0},
  };
}

Dictionary sharingDefaults() {
  return {
      {kUDFacebookCheerAudioOn, true},
      {kUDFacebookAutoShare, false},
      {kUDFacebookAutoShareShown, false},
      {kUDFacebookMapSharingOn, false},
      {kUDTwitterAutoShare, false},
      {kUDTwitterAutoShareShown, false},
      {kUDPaceShare, false},
      {kUDRouteShare, false},
  };
}

Dictionary tagDefaults() {
  return {
      {kUDfinishedGamesSinceDate, Date::since1970(0)},
      {kTagLeaderboardNotItCount, 0},
      {kTagLeaderboardItCount, 0},
      {kUDBlindTagGame, 1},
      {kUDMinimumDistance, 0.0},
      {kUDTagInvitesPush, true},
      {kUDTagCommentsPush, true},
  };
}

Dictionary registeredDefaults() {
  Dictionary all;
  for (Dictionary group : {runDefaults(), voiceDefaults(), accountDefaults(), sharingDefaults(), tagDefaults()}) {
    all.merge(group);
  }
  return all;
}

// These are registered too, so a reset would overwrite them if they were not taken out. The sync
// date, for one, would jump to the present.
QStringList keysThatSurviveAReset() {
  return {kUDVoiceLanguageCode,
          u"en.zip"_s,
          kUDHistorySyncDate,
          kUDLocalizedAssetNeedToDiplayUpdateAlert,
          kTagLeaderboardNotItCount,
          kTagLeaderboardItCount,
          kUDUserShownDeletionWarningAndDeletedRun,
          kUDEcnEnv};
}

/// What a reset writes that is not registered, or is registered otherwise.
Dictionary resetOnlyValues() {
  return {
      {kUDHeight, 0.0},
      {kUDWeight, 0},
      {kUDShufflePlaylist, false},
      {kUDIndoorAlertShown, false},
      {kUDCheersInstructionsShown, false},
      {kUDiPodAlertShown, false},
      {kUDUserProfileAppeared, false},
      {kUDUserProfileEdited, false},
      {kUDFacebookCheer, false},
      {kUDfinishedGamesSinceDate, Date::now()},
      {kUDLocalizedAssetNagDismissed, false},
  };
}

}  // namespace

void registerDefaultSettings() {
  platform::UserDefaults::standard().registerDefaults(registeredDefaults());
}

void setAppDefaults() {
  Dictionary values = resetOnlyValues();
  // Only kUDfinishedGamesSinceDate is in both dictionaries, as now for a reset and as 1970 when
  // registered, so the order of this merge decides which is written.
  values.merge(registeredDefaults());
  // Must come after the merge, which would put the erased keys back.
  for (const QString& key : keysThatSurviveAReset()) {
    values.erase(key);
  }
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  for (const auto& [key, value] : values) {
    defaults.set(key, value);
  }
  // Has no default to write, so it is removed. Other keys in neither dictionary, such as
  // kUDRunsAwaitingServiceList, keep their values.
  defaults.remove(kUDLocalizedAssetNagPreviousLang);
  defaults.synchronize();
}

}  // namespace velora::model

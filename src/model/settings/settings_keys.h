#pragma once

#include "platform/user_defaults.h"

// These texts are in the users' settings files, odd capitals and misspellings included.

namespace velora::model {

using platform::DefaultsKey;

// Units and profile

/// `VLUnits`, for height and weight.
inline constexpr DefaultsKey kUDUnits{"kUDUnits"};
/// `VLDistanceUnits`, for every distance, pace and speed.
inline constexpr DefaultsKey kUDDistanceUnits{"kUDDistanceUnits"};
/// `VLGender`.
inline constexpr DefaultsKey kUDGender{"kUDGender"};
/// Centimeters.
inline constexpr DefaultsKey kUDHeight{"kUDHeight"};
/// Whole grams.
inline constexpr DefaultsKey kUDWeight{"kUDWeight"};
/// Only names a row.
inline constexpr DefaultsKey kUDAge{"kUDAge"};
/// Only names the profile's row.
inline constexpr DefaultsKey kUDCalibration{"kUDCalibration"};
inline constexpr DefaultsKey kUDUserProfileAppeared{"kUDUserProfileAppeared"};
inline constexpr DefaultsKey kUDUserProfileEdited{"kUDUserProfileEdited"};
/// The id of the recording last used to calibrate.
inline constexpr DefaultsKey kUDLastRunCalibrationID{"kUDLastRunCalibrationID"};

// The next run

/// `VLRunMode`.
inline constexpr DefaultsKey kUDRunMode{"kUDRunMode"};
/// `VLWorkoutMode`.
inline constexpr DefaultsKey kUDWorkoutMode{"kUDWorkoutMode"};
/// `VLDistance`.
inline constexpr DefaultsKey kUDRunDistance{"kUDRunDistance"};
/// Meters.
inline constexpr DefaultsKey kUDRunDistanceCustom{"kUDRunDistanceCustom"};
/// `VLDuration`.
inline constexpr DefaultsKey kUDRunDuration{"kUDRunDuration"};
/// Seconds.
inline constexpr DefaultsKey kUDRunDurationCustom{"kUDRunDurationCustom"};
/// `ScreenOrientation` of the in-run screen.
inline constexpr DefaultsKey kUDOrientation{"kUDOrientation"};
inline constexpr DefaultsKey kUDPauseForPhoneCall{"kUDPauseForPhoneCall"};
/// A call interrupted the run in progress.
inline constexpr DefaultsKey kPhoneCall{"kPhoneCall"};

// Challenge Me

/// `VLDoMoreMode`.
inline constexpr DefaultsKey kUDDoMoreMode{"kUDDoMoreMode"};
/// The goal as a multiple of the run to beat.
inline constexpr DefaultsKey kUDDoMoreFactor{"kUDDoMoreFactor"};
/// Meters.
inline constexpr DefaultsKey kUDDoMoreFartherDistance{"kUDDoMoreFartherDistance"};
/// Meters per second.
inline constexpr DefaultsKey kUDDoMoreFasterSpeed{"kUDDoMoreFasterSpeed"};
inline constexpr DefaultsKey kUDDoMoreLongerSeconds{"kUDDoMoreLongerSeconds"};
/// `VLDoMoreBeatMode`.
inline constexpr DefaultsKey kUDBeatRunRow{"kUDBeatRunRow"};
/// A dictionary of the keys above, which a reminder restores.
inline constexpr DefaultsKey kUDReminderSettings{"kUDReminderSettings"};
inline constexpr DefaultsKey kUDReminderTriggerDate{"kUDReminderTriggerDate"};
/// When the reminder was set.
inline constexpr DefaultsKey kUDReminderOriginalDate{"kUDReminderOriginalDate"};
/// No setting: a key in the user info of the in-run local notifications.
inline constexpr DefaultsKey kShouldAutoResume{"kShouldAutoResume"};

// Music

/// `VLMusicMode`.
inline constexpr DefaultsKey kUDMusicMode{"kUDMusicMode"};
/// The music controls pause and resume the run.
inline constexpr DefaultsKey kUDMusicCoupling{"kUDMusicCoupling"};
/// Data: the archived playlist.
inline constexpr DefaultsKey kUDPlaylist{"kUDPlaylist"};
inline constexpr DefaultsKey kUDPlaylistTitle{"kUDPlaylistTitle"};
inline constexpr DefaultsKey kUDShufflePlaylist{"kUDShufflePlaylist"};
/// Data: the archived songs.
inline constexpr DefaultsKey kUDBoostsongs{"kUDBoostsongs"};
inline constexpr DefaultsKey kUDBoostsongTitle{"kUDBoostsongTitle"};

// Spoken feedback

/// `VLGender`.
inline constexpr DefaultsKey kUDVoiceType{"kUDVoiceType"};
inline constexpr DefaultsKey kUDVoiceLanguageCode{"kUDVoiceLanguageCode"};
/// Only names a row.
inline constexpr DefaultsKey kUDFeedbackOptions{"kUDFeedbackOptions"};
inline constexpr DefaultsKey kUDGlobalAudioFeedbackOn{"kUDGlobalAudioFeedbackOn"};
inline constexpr DefaultsKey kUDTimeFeedbackAudioOn{"kUDTimeFeedbackAudioOn"};
inline constexpr DefaultsKey kUDDistanceFeedbackAudioOn{"kUDDistanceFeedbackAudioOn"};
inline constexpr DefaultsKey kUDPaceFeedbackAudioOn{"kUDPaceFeedbackAudioOn"};
inline constexpr DefaultsKey kUDPraisesFeedbackAudioOn{"kUDPraisesFeedbackAudioOn"};
/// The choice on the feedback frequency screen; the intervals are under the next two keys.
inline constexpr DefaultsKey kUDFeedbackInterval{"kUDFeedbackInterval"};
/// Minutes; 0 for no feedback by time.
inline constexpr DefaultsKey kUDFeedbackIntervalForTime{"kUDFeedbackIntervalForTime"};
/// Miles or kilometers; 0 for no feedback by distance.
inline constexpr DefaultsKey kUDFeedbackIntervalForDistance{"kUDFeedbackIntervalForDistance"};

// Congratulations: the dates when each was last given, and the last milestones in meters

inline constexpr DefaultsKey kUDPraises3Days{"kUDPraises3Days"};
inline constexpr DefaultsKey kUDPraisesMoreOften{"kUDPraisesMoreOften"};
inline constexpr DefaultsKey kUDPraisesDoneMore{"kUDPraisesDoneMore"};
inline constexpr DefaultsKey kUDPraisesAnotherWeek{"kUDPraisesAnotherWeek"};
inline constexpr DefaultsKey kUDPraisesMilestoneMetersAchieved{"kUDPraisesMilestoneMetersAchieved"};
inline constexpr DefaultsKey kUDPraisesMilestoneMilesAchieved{"kUDPraisesMilestoneMilesAchieved"};
/// The milestones were seeded from the server's total.
inline constexpr DefaultsKey kUDMilestoneDistanceUpdated{"kUDMilestoneDistanceUpdated"};

// Voice packs

/// The download prompt stays away until then.
inline constexpr DefaultsKey kUDLocalizedAssetNagDate{"kUDLocalizedAssetNagDate"};
inline constexpr DefaultsKey kUDLocalizedAssetNagDismissed{"kUDLocalizedAssetNagDismissed"};
inline constexpr DefaultsKey kUDLocalizedAssetNagPreviousLang{"kUDLocalizedAssetNagPreviousLang"};
/// The next update check.
inline constexpr DefaultsKey kUDLocalizedAssetUpdateDate{"kUDLocalizedAssetUpdateDate"};
inline constexpr DefaultsKey kUDLocalizedAssetNeedToDiplayUpdateAlert{"kUDLocalizedAssetNeedToDiplayUpdateAlert"};

// Account and sync

/// The name of the server environment.
inline constexpr DefaultsKey kUDEcnEnv{"kUDEcnEnv"};
inline constexpr DefaultsKey kUDShouldPromptForLogin{"kUDShouldPromptForLogin"};
inline constexpr DefaultsKey kUDShouldAutoSync{"kUDShouldAutoSync"};
inline constexpr DefaultsKey kUDProfilePublic{"kUDProfilePublic"};
inline constexpr DefaultsKey kJustLoggedInFlag{"kJustLoggedInFlag"};
inline constexpr DefaultsKey kUDHistorySyncDate{"kUDHistorySyncDate"};
/// The recording ids of runs brought back from their recordings whose uploaded copy, if any, has not been looked for.
inline constexpr DefaultsKey kUDRunsAwaitingServiceList{"kUDRunsAwaitingServiceList"};
/// The recording id of the newest finished run whose records a launch has held against its totals: each run whose disk
/// lost some of them is named once, at the first launch after its end, and a launch looks at the runs since.
inline constexpr DefaultsKey kUDRecordsCheckedThrough{"kUDRecordsCheckedThrough"};
inline constexpr DefaultsKey kUDServerRuns{"kUDServerRuns"};
/// Meters.
inline constexpr DefaultsKey kUDServerDistanceTotal{"kUDServerDistanceTotal"};
/// Seconds.
inline constexpr DefaultsKey kUDServerDurationTotal{"kUDServerDurationTotal"};
inline constexpr DefaultsKey kUDServerCaloriesTotal{"kUDServerCaloriesTotal"};
inline constexpr DefaultsKey KUDServerAveragePace{"KUDServerAveragePace"};
/// Data: the token for push notifications.
inline constexpr DefaultsKey kUDDeviceToken{"kUDDeviceToken"};
inline constexpr DefaultsKey kUDPushPrefSent{"kUDPushPrefSent"};

// Sharing

inline constexpr DefaultsKey kUDFacebookId{"kUDFacebookId"};
inline constexpr DefaultsKey kFBProfileName{"kFBProfileName"};
/// Data: the image's bytes.
inline constexpr DefaultsKey kFBProfileAvatar{"kFBProfileAvatar"};
/// Cheer-me-on is on for the next run.
inline constexpr DefaultsKey kUDFacebookCheer{"kUDFacebookCheer"};
inline constexpr DefaultsKey kUDFacebookCheerAudioOn{"kUDFacebookCheerAudioOn"};
inline constexpr DefaultsKey kUDFacebookAutoShare{"kUDFacebookAutoShare"};
inline constexpr DefaultsKey kUDFacebookMapSharingOn{"kUDFacebookMapSharingOn"};
inline constexpr DefaultsKey kUDTwitterAutoShare{"kUDTwitterAutoShare"};
inline constexpr DefaultsKey kUDPaceShare{"kUDPaceShare"};
inline constexpr DefaultsKey kUDRouteShare{"kUDRouteShare"};

// Tag

/// `VLTagMode` of the game being set up.
inline constexpr DefaultsKey kUDTagGameMode{"kUDTagGameMode"};
/// 0 or 1.
inline constexpr DefaultsKey kUDBlindTagGame{"kUDBlindTagGame"};
/// Miles or kilometers.
inline constexpr DefaultsKey kUDMinimumDistance{"kUDMinimumDistance"};
inline constexpr DefaultsKey kUDTagInvitesPush{"kUDTagInvitesPush"};
inline constexpr DefaultsKey kUDTagCommentsPush{"kUDTagCommentsPush"};
inline constexpr DefaultsKey kUDfinishedGamesSinceDate{"kUDfinishedGamesSinceDate"};
inline constexpr DefaultsKey kUDlastITDate{"kUDlastITDate"};
/// An array of the comments already seen.
inline constexpr DefaultsKey kUDmessageIds{"kUDmessageIds"};
inline constexpr DefaultsKey kTagLeaderboardItCount{"kTagLeaderboardItCount"};
inline constexpr DefaultsKey kTagLeaderboardNotItCount{"kTagLeaderboardNotItCount"};
inline constexpr DefaultsKey kSocialServiceEndpoint{"kSocialServiceEndpoint"};

// What is shown only once

inline constexpr DefaultsKey kUDIndoorAlertShown{"kUDIndoorAlertShown"};
inline constexpr DefaultsKey kUDiPodAlertShown{"kUDiPodAlertShown"};
inline constexpr DefaultsKey kUDCheersInstructionsShown{"kUDCheersInstructionsShown"};
inline constexpr DefaultsKey kUDFacebookAutoShareShown{"kUDFacebookAutoShareShown"};
inline constexpr DefaultsKey kUDTwitterAutoShareShown{"kUDTwitterAutoShareShown"};
inline constexpr DefaultsKey kUDCalibrationDriverControllerShown{"kUDCalibrationDriverControllerShown"};
inline constexpr DefaultsKey kUDPullToRefreshUsed{"kUDPullToRefreshUsed"};
inline constexpr DefaultsKey kUDUserShownDeletionWarningAndDeletedRun{"kUDUserShownDeletionWarningAndDeletedRun"};

// Launch

inline constexpr DefaultsKey kUDLocationEnabled{"kUDLocationEnabled"};
/// "-1" after a first install.
inline constexpr DefaultsKey kUDPreviousBundleVersion{"kUDPreviousBundleVersion"};
/// Set by the first launch after an upgrade, until the sync has seen it.
inline constexpr DefaultsKey kUpgrading{"kUpgrading"};

}  // namespace velora::model

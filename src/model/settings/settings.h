#pragma once

#include "model/settings/setting_types.h"
#include "model/settings/settings_keys.h"

namespace velora::model {

/// The first step of every launch. What the user has stored is left alone.
void registerDefaultSettings();

// The stored choices. A number that is none of the choices, as from an edited file, reads as the usual one.

VLUnits currentUnits();
VLDistanceUnits currentDistanceUnits();
VLGender currentGender();
/// Male or female.
VLGender currentVoiceType();
VLRunMode currentRunMode();
VLWorkoutMode currentWorkoutMode();
VLMusicMode currentMusicMode();
VLDoMoreMode currentDoMoreMode();
VLDoMoreBeatMode currentBeatMode();
VLDistance currentRunDistance();
VLDuration currentRunDuration();
ScreenOrientation currentOrientation();

bool globalAudioFeedbackOn();
bool timeFeedbackAudioOn();
bool distanceFeedbackAudioOn();
bool paceFeedbackAudioOn();
bool praisesFeedbackAudioOn();
bool facebookCheerAudioOn();

bool shouldPromptForLogin();
void setShouldPromptForLogin(bool prompt);
bool shouldAutoSync();
void setProfilePublic(bool isPublic);
void setFacebookAutoShare(bool share);
void setTwitterAutoShare(bool share);

/// Null for none.
platform::Value lastRunCalibrationID();
void setLastRunCalibrationID(const platform::Value& recordingID);

QString currentBundleVersion();
/// Empty when none is stored.
QString previousBundleVersion();
void setPreviousBundleVersion(const QString& version);

/// Empty for none.
QString facebookId();
void setFacebookId(const QString& id);
QString facebookProfileName();
/// Changes nothing when both are absent.
void setFacebookProfileName(const std::optional<QString>& first, const std::optional<QString>& last);
void clearFacebookUserDefaults();

}  // namespace velora::model

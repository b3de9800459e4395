#pragma once

#include <QString>

#include "model/settings/setting_types.h"

namespace velora::model {

// What the settings and their values are called, in the user's language. A value without a name gives the empty text.

/// The title of the key's settings row, or else the key itself.
QString titleForUserDefaultsKey(const QString& key);

QString stringForUIDeviceOrientation(ScreenOrientation orientation);
QString stringForUIDeviceOrientationShort(ScreenOrientation orientation);
QString stringForVLWorkoutMode(VLWorkoutMode mode);
QString descriptionForVLWorkoutMode(VLWorkoutMode mode);
/// "Basic Run", "Distance Game".
QString localizedWorkoutLabel(VLWorkoutMode mode);
QString stringForVLDoMoreMode(VLDoMoreMode mode);
QString stringForVLDoMoreBeatMode(VLDoMoreBeatMode mode);
QString stringForVLRunMode(VLRunMode mode);
QString stringForVLMusicMode(VLMusicMode mode);
QString stringForVLUnits(VLUnits units);
QString stringForVLGender(VLGender gender);
QString stringForOnOff(int state);
QString stringForHomeActionType(HomeActionType type);

QString stringForVLDistanceUnits(VLDistanceUnits units);
QString stringForVLDistanceUnitsAbbreviated(VLDistanceUnits units);
QString currentDistanceUnitsString();
/// "mi" or "km".
QString currentDistanceUnitsAbbreviation();

/// "Distance".
QString stringForVLTagGameType(VLTagMode type);
/// "Distance Game".
QString nameForVLTagGameType(VLTagMode type);
QString descriptionForVLTagGameType(VLTagMode type);

/// The attribute of a run that holds this fastest split.
QString fastestKeyForBeatMode(VLDoMoreBeatMode mode);

}  // namespace velora::model

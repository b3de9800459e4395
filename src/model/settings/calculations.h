#pragma once

#include "model/settings/units.h"

namespace velora::model {

// Conversions to and from the units that the user has chosen.

double metersPerCurrentUnits();
double distanceInCurrentUnits(double meters);
double distanceInMetersFromCurrentUnits(double distance);

/// Seconds per mile or kilometer; 0 for someone who is all but standing.
double paceFromSpeed(double metersPerSecond);
double paceMinutesFromSpeed(double metersPerSecond);
/// Meters per second; 0 for no pace.
double speedFromPaceMinutes(double minutesPerUnit);

/// Centimeters or feet.
float heightConvertedForUserDefaults(double centimeters);

}  // namespace velora::model

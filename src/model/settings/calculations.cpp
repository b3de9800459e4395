/*
 * Converts between metric values and the units the user has chosen. The distance, pace and speed
 * conversions all rest on metersPerCurrentUnits(), so the same input gives another result once the
 * setting changes.
 */
#include "model/settings/calculations.h"

#include "model/settings/settings.h"

namespace velora::model {
namespace {

// Below these, the division gives figures that mean nothing.
constexpr double kLowestSpeedWithPace = 0.1;
constexpr double kLowestPaceSec = 0.1;

}  // namespace

double metersPerCurrentUnits() {
  return currentDistanceUnits() == VLDistanceUnits::Kilometers ? kMetersPerKilometer : kMetersPerMile;
}

double distanceInCurrentUnits(double meters) {
  return meters / metersPerCurrentUnits();
}

double distanceInMetersFromCurrentUnits(double distance) {
  return distance * metersPerCurrentUnits();
}

double paceFromSpeed(double metersPerSecond) {
  // In kilometers, 2.5 m/s gives 1000 / 2.5 = 400 seconds. Zero and negative speeds fall below the
  // limit and give 0, never a division by zero.
  return metersPerSecond >= kLowestSpeedWithPace ? metersPerCurrentUnits() / metersPerSecond : 0;
}

double paceMinutesFromSpeed(double metersPerSecond) {
  return paceFromSpeed(metersPerSecond) / kSecondsPerMinute;
}

double speedFromPaceMinutes(double minutesPerUnit) {
  const double paceSec = minutesPerUnit * kSecondsPerMinute;
  return paceSec >= kLowestPaceSec ? metersPerCurrentUnits() / paceSec : 0;
}

float heightConvertedForUserDefaults(double centimeters) {
  return currentUnits() == VLUnits::Metric ? static_cast<float>(centimeters) : feetFromCentimeters(centimeters);
}

}  // namespace velora::model

/*
 * Rounds and truncates numbers, and splits times into whole units, taking hours from the minutes
 * of the shorter split.
 */
#include "model/settings/units.h"

#include "platform/value.h"

namespace velora::model {

double roundDouble(double number, unsigned places) {
  const double scale = std::pow(10.0, places);
  return std::floor(number * scale + 0.5) / scale;
}

int truncatedToInt(double number) {
  return std::isnan(number) ? 0 : platform::Value(number).toInt();
}

MinutesSeconds splitTimeIntoMSRounded(double seconds) {
  // Infinity must be caught before truncation, which would keep it as a huge number. 3725.4 s
  // gives 62:05, then 1:02:05.
  const int whole = std::isfinite(seconds) ? truncatedToInt(std::round(static_cast<float>(seconds))) : 0;
  return {whole / 60, whole % 60};
}

HoursMinutesSeconds splitTimeIntoHMS(double seconds) {
  const MinutesSeconds time = splitTimeIntoMSRounded(seconds);
  return {time.minutes / 60, time.minutes % 60, time.seconds};
}

}  // namespace velora::model

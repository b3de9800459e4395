#pragma once

namespace velora::model {

// Quantities are kept in meters, seconds, centimeters and grams, and converted only to be shown, spoken or entered.

inline constexpr double kMetersPerMile = 1609.344;
inline constexpr double kMetersPerKilometer = 1000;
inline constexpr double kCentimetersPerFoot = 30.48;
inline constexpr double kPoundsPerKilogram = 2.20462262;
inline constexpr double kGramsPerKilogram = 1000;
inline constexpr double kSecondsPerMinute = 60;
inline constexpr double kSecondsPerHour = 3600;
inline constexpr double kSecondsPerDay = 86400;

constexpr double milesFromMeters(double meters) {
  return meters / kMetersPerMile;
}
constexpr double metersFromMiles(double miles) {
  return miles * kMetersPerMile;
}
constexpr double kilometersFromMeters(double meters) {
  return meters / kMetersPerKilometer;
}
constexpr double metersFromKilometers(double kilometers) {
  return kilometers * kMetersPerKilometer;
}

constexpr float feetFromCentimeters(double centimeters) {
  return static_cast<float>(centimeters / kCentimetersPerFoot);
}
constexpr float centimetersFromFeet(double feet) {
  return static_cast<float>(feet * kCentimetersPerFoot);
}

constexpr float poundsFromGrams(double grams) {
  return static_cast<float>(grams / kGramsPerKilogram * kPoundsPerKilogram);
}
constexpr float kilosFromGrams(double grams) {
  return static_cast<float>(grams / kGramsPerKilogram);
}
constexpr float gramsFromKilos(double kilos) {
  return static_cast<float>(kilos * kGramsPerKilogram);
}
constexpr float gramsFromPounds(double pounds) {
  return static_cast<float>(pounds / kPoundsPerKilogram * kGramsPerKilogram);
}

/// Halves go towards plus infinity.
double roundDouble(double number, unsigned places);

/// Truncated and kept in range; 0 for what is not a number.
int truncatedToInt(double number);

struct MinutesSeconds {
  int minutes = 0;
  int seconds = 0;
};

struct HoursMinutesSeconds {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

/// Both round to whole seconds before they split, so 59.6 s is a minute and no seconds.
MinutesSeconds splitTimeIntoMSRounded(double seconds);
HoursMinutesSeconds splitTimeIntoHMS(double seconds);

}  // namespace velora::model

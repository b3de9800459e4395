#pragma once

#include <QString>

#include "platform/decimal_format.h"

namespace velora::model {

// Distances are written without their unit and with the locale's decimal separator.

/// Two decimals, rounded down, so that the runner is never shown a distance not yet run.
QString distanceStringInCurrentUnits(double meters);
/// For totals, rounded down: "87.65", "123.4", "1234".
QString roundedDistanceStringInCurrentUnits(double meters);

/// "3.11", "12.3", "123". With `convert` the distance is in meters; without, it is in the user's unit already.
QString distanceStringConvertedForCurrentVLDistanceUnits(double distance, bool convert,
                                                         platform::Rounding rounding = platform::Rounding::HalfUp);
/// The same with one decimal below 10: "3.1".
QString shortDistanceStringConvertedForUnits(double distance, bool convert,
                                             platform::Rounding rounding = platform::Rounding::HalfUp);
/// "3 point 11", for the screen reader.
QString stringConvertedForCurrentVLDistanceUnitsForVoiceover(double meters);

/// The quotient with at most one decimal or, with `shouldRoundUp`, the next whole number.
QString stringWithDivisor(double number, double divisor, bool shouldRoundUp);

/// "1 hr 30 min"; a minute that has begun counts.
QString shortStringForDurationSeconds(double seconds);
/// `format` takes two texts: the minutes and the two digits of the seconds, as in "%@:%@".
QString stringValueForMinutesWithFormat(double minutes, const QString& format);
QString stringValueForSecondsWithFormat(double seconds, const QString& format);
/// "01:05", "1:02:05".
QString stringWithTime(double seconds);
/// 62'05"
QString stringWithTimeMSTicks(double seconds);

/// 8'56"
QString paceStringFromSpeed(double metersPerSecond);
/// 8'56"/mi
QString paceStringWithSuffixFromSpeed(double metersPerSecond);

/// The kinds of number that the user can enter.
enum class VLNumberType {
  /// Seconds.
  Duration = 0,
  /// Miles or kilometers.
  Distance = 1,
  /// Minutes per mile or kilometer.
  Pace = 2,
  /// Centimeters.
  Height = 3,
  /// Grams.
  Weight = 4,
  Integer = 5,
  /// Has no text.
  Hundredths = 6,
};

/// With the unit, in the user's system.
QString stringForNumberWithType(double number, VLNumberType type);
/// `isLong` gives a distance a second decimal.
QString stringForNumberWithTypeLong(double number, VLNumberType type, bool isLong);

}  // namespace velora::model

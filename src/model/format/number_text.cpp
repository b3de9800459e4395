/*
 * Writes distances, times, paces and body measures as text. Most functions for distance, pace,
 * height and weight first convert into the user's units with helpers from the settings, then
 * choose the number of decimals and format. Pace runs from speed to seconds and from there through
 * the same splitter into minutes and seconds as other times. The function for entered numbers
 * picks among these pieces by the kind of number. The unit setting is read during the call, so a
 * text kept from earlier can disagree with it.
 */
#include "model/format/number_text.h"

#include "model/format/setting_names.h"
#include "model/settings/calculations.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::model {
namespace {

using platform::localized;
using platform::localizedStringWithFormat;
using platform::Rounding;
using platform::stringWithFormat;

constexpr int kInchesPerFoot = 12;

// The lower and upper limits are equal, so zeros at the end are kept: 5 with two places is "5.00".
constexpr platform::DecimalFormat withDecimals(int places, Rounding rounding) {
  return {.rounding = rounding, .minFractionDigits = places, .maxFractionDigits = places};
}

// Only the number of places comes from `rounded`; the formatter gets `shown`, so the figure is
// rounded just once, in the mode asked for. With half-up rounding, 9.996 falls in the band from 10
// and becomes "10.0"; with `Floor` it counts as 9.99 and stays "9.99".
QString bandedDistance(double distance, bool convert, Rounding rounding, int placesBelowTen) {
  const double shown = convert ? distanceInCurrentUnits(distance) : distance;
  const bool roundsDown = rounding == Rounding::Floor || rounding == Rounding::Down;
  // The band goes by the rounded figure, or 9.996 would be written as 10.00.
  const double rounded = platform::roundDecimal(shown, 2, roundsDown ? Rounding::Down : Rounding::HalfUp);
  const int places = rounded < 10 ? placesBelowTen : rounded < 100 ? 1 : 0;
  return withDecimals(places, rounding).format(shown);
}

QString heightText(double centimeters) {
  const float height = heightConvertedForUserDefaults(centimeters);
  if (currentUnits() == VLUnits::Metric) {
    return localizedStringWithFormat(localized(u"%0.1f cm"_s), height);
  }
  // Rounding to whole inches comes before the split, or 5.99 ft could read "5 ft 12 in". Here
  // 71.88 inches become 72, which gives 6 ft 0 in.
  const int inches = truncatedToInt(std::round(double{height} * kInchesPerFoot));
  return stringWithFormat(localized(u"%d ft %d in"_s), inches / kInchesPerFoot, inches % kInchesPerFoot);
}

QString weightText(double grams) {
  if (currentUnits() == VLUnits::Metric) {
    return localizedStringWithFormat(localized(u"%.1f kg"_s), kilosFromGrams(grams));
  }
  return localizedStringWithFormat(localized(u"%.1f lbs"_s), poundsFromGrams(grams));
}

}  // namespace

QString distanceStringInCurrentUnits(double meters) {
  // Narrowing to float absorbs tiny errors of the conversion before rounding down: 4.9999999999
  // becomes 5, where the double would be cut to 4.99.
  return withDecimals(2, Rounding::Floor).format(static_cast<float>(distanceInCurrentUnits(meters)));
}

QString roundedDistanceStringInCurrentUnits(double meters) {
  const auto distance = static_cast<float>(distanceInCurrentUnits(meters));
  // The unrounded figure can choose the band here, because rounding down never lifts a number into
  // the next one: 99.996 is written as "99.99".
  const int places = distance < 100 ? 2 : distance < 1000 ? 1 : 0;
  return withDecimals(places, Rounding::Floor).format(distance);
}

QString distanceStringConvertedForCurrentVLDistanceUnits(double distance, bool convert, Rounding rounding) {
  return bandedDistance(distance, convert, rounding, 2);
}

QString shortDistanceStringConvertedForUnits(double distance, bool convert, Rounding rounding) {
  return bandedDistance(distance, convert, rounding, 1);
}

QString stringConvertedForCurrentVLDistanceUnitsForVoiceover(double meters) {
  return distanceStringConvertedForCurrentVLDistanceUnits(meters, true).replace(u'.', u" point "_s);
}

QString stringWithDivisor(double number, double divisor, bool shouldRoundUp) {
  const double quotient = number / divisor;
  return platform::DecimalFormat{.maxFractionDigits = 1}.format(shouldRoundUp ? std::ceil(quotient) : quotient);
}

QString shortStringForDurationSeconds(double seconds) {
  // As a float, 60.0000001 is exactly 60; as a double it would be counted as two minutes by the
  // rounding up below.
  const double narrowed = static_cast<float>(seconds);
  // The minutes are rounded up before they are split into hours: 5341 seconds are 89.02 minutes,
  // hence 90, hence "1 hr 30 min".
  const int minutes = truncatedToInt(std::ceil(narrowed / kSecondsPerMinute));
  if (narrowed >= kSecondsPerHour) {
    return stringWithFormat(u"%d %@ %d %@"_s, minutes / 60, localized(u"hr"_s), minutes % 60, localized(u"min"_s));
  }
  return stringWithFormat(u"%d %@"_s, minutes, localized(u"min"_s));
}

QString stringValueForMinutesWithFormat(double minutes, const QString& format) {
  return stringValueForSecondsWithFormat(minutes * kSecondsPerMinute, format);
}

QString stringValueForSecondsWithFormat(double seconds, const QString& format) {
  const MinutesSeconds time = splitTimeIntoMSRounded(seconds);
  // Both values go in as texts, so `format` must use "%@" for each and not "%d". Minutes are not
  // carried into hours: 3725 seconds give 62 and "05".
  return stringWithFormat(format, QString::number(time.minutes), stringWithFormat(u"%02d"_s, time.seconds));
}

QString stringWithTime(double seconds) {
  const HoursMinutesSeconds time = splitTimeIntoHMS(seconds);
  if (time.hours >= 1) {
    return stringWithFormat(u"%d:%02d:%02d"_s, time.hours, time.minutes, time.seconds);
  }
  return stringWithFormat(u"%02d:%02d"_s, time.minutes, time.seconds);
}

QString stringWithTimeMSTicks(double seconds) {
  return stringValueForSecondsWithFormat(seconds, u"%@'%@\""_s);
}

QString paceStringFromSpeed(double metersPerSecond) {
  return stringWithTimeMSTicks(paceFromSpeed(metersPerSecond));
}

QString paceStringWithSuffixFromSpeed(double metersPerSecond) {
  return paceStringFromSpeed(metersPerSecond) + u'/' + currentDistanceUnitsAbbreviation();
}

QString stringForNumberWithType(double number, VLNumberType type) {
  return stringForNumberWithTypeLong(number, type, false);
}

// `number` is expected in the unit noted at each `VLNumberType`. Only height and weight are
// converted here; a distance is printed as it comes and merely gets the abbreviation, so it must
// be in the user's unit already.
QString stringForNumberWithTypeLong(double number, VLNumberType type, bool isLong) {
  switch (type) {
    case VLNumberType::Duration: {
      // Drops a minute that is not complete, unlike `shortStringForDurationSeconds`: 5399 seconds
      // give 1 hr 29 min here and 1 hr 30 min there.
      const int minutes = truncatedToInt(number / kSecondsPerMinute);
      return stringWithFormat(localized(u"%d hr %d min"_s), minutes / 60, minutes % 60);
    }
    case VLNumberType::Distance:
      return localizedStringWithFormat(localized(isLong ? u"%.2f %@"_s : u"%.1f %@"_s), number,
                                       currentDistanceUnitsAbbreviation());
    case VLNumberType::Pace:
      // The pace comes in minutes and the splitter wants seconds: 8.5 becomes 510 and is written
      // as 8'30".
      return stringWithTimeMSTicks(number * kSecondsPerMinute);
    case VLNumberType::Height:
      return heightText(number);
    case VLNumberType::Weight:
      return weightText(number);
    case VLNumberType::Integer:
      return QString::number(truncatedToInt(number));
    case VLNumberType::Hundredths:
      // Leads to the empty text below, as does a number outside the enum. With no default case, a
      // compiler can warn when a new kind is not handled.
      break;
  }
  return {};
}

}  // namespace velora::model

/*
 * Rounds and prints numbers as strings of decimal digits, so that binary error never reaches a
 * rounding decision. A number is split into sign, whole digits and fraction digits, rounded in
 * that form, and then either written out with padding and the locale's separator or parsed back
 * into a double. The formatter and the free rounding functions share the first two steps and so
 * agree on the digits.
 */
#include "platform/decimal_format.h"

#include <charconv>

#include "platform/localization.h"

namespace velora::platform {
namespace {

struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

template <typename Real>
Decimal shortestDecimal(Real number) {
  // The longest double without an exponent has 326 characters.
  std::array<char, 400> buffer;
  const Real magnitude = std::isfinite(number) ? std::abs(number) : 0;
  const char* end = std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed).ptr;
  const std::string text(buffer.cbegin(), end);
  const size_t point = text.find('.');
  return {number < 0, text.substr(0, point), point == std::string::npos ? "" : text.substr(point + 1)};
}

/// `dropped` is not empty and does not end in a zero.
bool roundsAwayFromZero(Rounding rounding, bool negative, char lastKept, const std::string& dropped) {
  switch (rounding) {
    case Rounding::Floor:
      return negative;
    case Rounding::Down:
      return false;
    case Rounding::HalfUp:
      // Comparing as text works because the digits line up after the point: "49" < "5" < "51".
      return dropped >= "5";
    case Rounding::HalfEven:
      // Exactly half is the single digit 5, as there are no trailing zeros; 2.5 then stays at 2
      // and 3.5 goes to 4.
      return dropped == "5" ? (lastKept - '0') % 2 == 1 : dropped > "5";
  }
  return false;
}

void increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(0, 1, '1');
}

Decimal rounded(Decimal decimal, size_t places, Rounding rounding) {
  if (decimal.fraction.size() > places) {
    // Whole and fraction are joined so that a carry can cross the point: 9.996 to two places keeps
    // "999", which becomes "1000" and splits into "10" and "00".
    std::string kept = decimal.whole + decimal.fraction.substr(0, places);
    if (roundsAwayFromZero(rounding, decimal.negative, kept.back(), decimal.fraction.substr(places))) {
      increment(kept);
    }
    // Counted from the end, because a carry may have added a digit in front.
    decimal.whole = kept.substr(0, kept.size() - places);
    decimal.fraction = kept.substr(kept.size() - places);
    decimal.fraction.erase(decimal.fraction.find_last_not_of('0') + 1);
  }
  // Keeps -0.004 to two places from coming out as -0 when it rounds to nothing; negative infinity,
  // taken as zero, loses its sign here too.
  if (decimal.whole == "0" && decimal.fraction.empty()) {
    decimal.negative = false;
  }
  return decimal;
}

QString toText(const Decimal& exact, const DecimalFormat& format) {
  const Decimal decimal = rounded(exact, format.maxFractionDigits, format.rounding);
  const QString fraction = QString::fromStdString(decimal.fraction).leftJustified(format.minFractionDigits, u'0');
  QString text = QString::fromStdString(decimal.whole).rightJustified(format.minIntegerDigits, u'0');
  if (!fraction.isEmpty()) {
    text += currentLocale().decimalPoint() + fraction;
  }
  return decimal.negative ? u'-' + text : text;
}

double toDouble(const Decimal& decimal) {
  const std::string text = decimal.whole + '.' + decimal.fraction;
  double magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return decimal.negative ? -magnitude : magnitude;
}

}  // namespace

QString DecimalFormat::format(double number) const {
  return toText(shortestDecimal(number), *this);
}

QString DecimalFormat::format(float number) const {
  // Works on the float itself, so 0.1f gives the digits "0.1" and not the longer ones of the
  // double it would widen to.
  return toText(shortestDecimal(number), *this);
}

double roundDecimal(double number, int places, Rounding rounding) {
  return toDouble(rounded(shortestDecimal(number), places, rounding));
}

double roundDecimal(float number, int places, Rounding rounding) {
  return toDouble(rounded(shortestDecimal(number), places, rounding));
}

}  // namespace velora::platform

#pragma once

#include <QString>

namespace velora::platform {

enum class Rounding { Floor, Down, HalfEven, HalfUp };

/// Writes a number with the decimal separator of the user's locale. It rounds the shortest decimal that reads back
/// as the number, not the binary fraction, so the floor of 1.15 to two places is 1.15. Leading digits are never
/// dropped.
struct DecimalFormat {
  Rounding rounding = Rounding::HalfEven;
  int minIntegerDigits = 1;
  int minFractionDigits = 0;
  int maxFractionDigits = 0;

  /// What is not finite is written as 0.
  QString format(double number) const;
  QString format(float number) const;
};

/// The number rounded to `places` in the same way.
double roundDecimal(double number, int places, Rounding rounding);
double roundDecimal(float number, int places, Rounding rounding);

}  // namespace velora::platform

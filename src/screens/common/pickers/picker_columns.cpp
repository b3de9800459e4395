/*
 * Models a wheel of one or two columns as a single whole number of parts, such as inches, tenths
 * or minutes. The constructor has `scaleFor` turn the initial value and the limits into parts, and
 * clamps them. Rows, titles and selections are then worked out from that number by division and
 * remainder, so the two columns cannot disagree. `value` turns the parts back into the unit that
 * the caller uses. The choice between metric and other measures for height and weight is made
 * once, at construction.
 */
#include "screens/common/pickers/picker_columns.h"

#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "model/settings/units.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

using model::VLNumberType;

constexpr int kInchesPerFoot = 12;
constexpr int kSixty = 60;
// Far beyond any run, and small enough that no count of rows overflows.
constexpr int kMostParts = 10'000'000;
// A centimeter's fraction from here up opens on the half step.
constexpr double kHalfStepFrom = 0.25;

/// Rounds down, except for what falls short of a whole number only by the error of floating point.
double whole(double number) {
  // A limit that comes out as 95.99999 inches after division has to count as 96, or the last row
  // would be lost.
  constexpr double kError = 1e-4;
  return std::floor(number + kError);
}

// Negative numbers become 0, which keeps the divisions and remainders below from going negative.
int partsFrom(double number) {
  return std::clamp(model::truncatedToInt(number), 0, kMostParts);
}

}  // namespace

PickerColumns::PickerColumns(VLNumberType type, double initial, double minimum, double maximum, bool hundredths)
    : type_(type), metric_(model::currentUnits() == model::VLUnits::Metric) {
  const Scale scale = scaleFor(initial, minimum, maximum, hundredths);
  partsPerUnit_ = scale.partsPerUnit;
  minimum_ = partsFrom(scale.minimum);
  // Limits given the wrong way round collapse to the minimum, since `std::clamp` needs its bounds
  // in order.
  maximum_ = std::max(minimum_, partsFrom(scale.maximum));
  current_ = std::clamp(partsFrom(scale.initial), minimum_, maximum_);
}

PickerColumns::Scale PickerColumns::scaleFor(double initial, double minimum, double maximum, bool hundredths) const {
  const auto divided = [&](int parts, double partsPerValue) {
    return Scale{parts, std::round(initial * partsPerValue), whole(minimum * partsPerValue),
                 whole(maximum * partsPerValue)};
  };
  // Both half steps are on offer at either end.
  const auto halved = [](double halves, double low, double high) {
    return Scale{2, halves, 2 * whole(low), 2 * whole(high) + 1};
  };
  switch (type_) {
    case VLNumberType::Duration:
      // A started minute counts as a full one: 90 seconds open on 2 minutes.
      return {kSixty, std::ceil(initial / kSixty), whole(minimum / kSixty), whole(maximum / kSixty)};
    case VLNumberType::Distance: {
      const int parts = hundredths ? 100 : 10;
      // At least one part, so a distance of 0 does not open on zero even where the minimum would
      // allow it.
      return {parts, std::max(1.0, std::round(initial * parts)), std::round(minimum * parts),
              std::round(maximum * parts)};
    }
    case VLNumberType::Pace:
      return divided(kSixty, kSixty);
    case VLNumberType::Height:
      if (metric_) {
        // 170.3 cm has a fraction above the threshold and gives 341 halves, shown as 170.5; 170.1
        // gives 340.
        return halved(2 * whole(initial) + (initial - whole(initial) >= kHalfStepFrom ? 1 : 0), minimum, maximum);
      }
      return divided(kInchesPerFoot, kInchesPerFoot / model::kCentimetersPerFoot);
    case VLNumberType::Weight: {
      const auto inUnits = metric_ ? model::kilosFromGrams : model::poundsFromGrams;
      // Rounding matters because stored grams are cut to whole ones: 68038 g is about 299.996 half
      // pounds, which has to open on 300, that is 150 pounds.
      return halved(std::round(2 * inUnits(initial)), inUnits(minimum), inUnits(maximum));
    }
    case VLNumberType::Hundredths:
      return divided(100, 100);
    case VLNumberType::Integer:
      break;
  }
  VELORA_ASSERT(type_ == VLNumberType::Integer, "unsupported number type");
  return {1, whole(initial), whole(minimum), whole(maximum)};
}

int PickerColumns::firstValue(int column) const {
  if (column == 0) {
    return minimum_ / partsPerUnit_;
  }
  // With a minimum of 47 inches, column 0 starts at 3 feet, where column 1 offers 11 alone; from 4
  // feet on it starts at 0.
  return currentValue(0) == firstValue(0) ? minimum_ % partsPerUnit_ : 0;
}

int PickerColumns::lastValue(int column) const {
  if (column == 0) {
    return maximum_ / partsPerUnit_;
  }
  // With a maximum of 96 inches, 8 feet leaves only 0 inches, while the feet between the ends run
  // up to 11.
  return currentValue(0) == lastValue(0) ? maximum_ % partsPerUnit_ : partsPerUnit_ - 1;
}

int PickerColumns::rowCount(int column) const {
  return lastValue(column) - firstValue(column) + 1;
}

int PickerColumns::selectedRow(int column) const {
  return currentValue(column) - firstValue(column);
}

QString PickerColumns::title(int row, int column) const {
  // Row 0 reads 0 and row 1 reads 5 after the decimal point. No first value is added, as the
  // minimum is an even number of halves.
  if (column == 1 && usesHalfUnitInterval()) {
    return platform::currentLocale().decimalPoint() + QString::number(row * 5);
  }
  return QString::number(firstValue(column) + row);
}

QString PickerColumns::name(int column) const {
  using platform::localized;
  const auto pair = [column](QStringView whole, QStringView part) {
    return localized((column == 0 ? whole : part).toString());
  };
  switch (type_) {
    case VLNumberType::Duration:
      return pair(u"Hours", u"Minutes");
    case VLNumberType::Pace:
      return pair(u"Minutes", u"Seconds");
    case VLNumberType::Distance:
      return column == 0 ? model::currentDistanceUnitsString()
                         : localized(partsPerUnit_ == 100 ? u"Hundredths"_s : u"Tenths"_s);
    case VLNumberType::Height:
      return metric_ ? pair(u"Centimeters", u"Tenths") : pair(u"Feet", u"Inches");
    case VLNumberType::Weight:
      return metric_ ? pair(u"Kilograms", u"Tenths") : pair(u"Pounds", u"Tenths");
    case VLNumberType::Hundredths:
      return pair(u"Whole number", u"Hundredths");
    case VLNumberType::Integer:
      break;
  }
  return localized(u"Whole number"_s);
}

void PickerColumns::select(int row, int column) {
  const int change = std::clamp(row, 0, rowCount(column) - 1) - selectedRow(column);
  // A turn of column 0 moves by whole units and so keeps the part. With tenths up to 100, going
  // from 99.5 to 100 gives 1005 parts, which is cut to 1000.
  current_ = std::clamp(current_ + change * (column == 0 ? partsPerUnit_ : 1), minimum_, maximum_);
}

int PickerColumns::valueOfCurrentRow(int column) const {
  return currentValue(column) * (column == 1 && usesHalfUnitInterval() ? 5 : 1);
}

double PickerColumns::value() const {
  const double units = static_cast<double>(current_) / partsPerUnit_;
  switch (type_) {
    case VLNumberType::Duration:
      // Parts are minutes here, so 719 gives 43140 seconds.
      return current_ * model::kSecondsPerMinute;
    case VLNumberType::Height:
      return metric_ ? units : model::centimetersFromFeet(units);
    case VLNumberType::Weight:
      return metric_ ? model::gramsFromKilos(units) : model::gramsFromPounds(units);
    default:
      return units;
  }
}

}  // namespace velora::screens

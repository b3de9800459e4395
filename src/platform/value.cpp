/*
 * Converts whatever a Value holds into the type a caller asks for, with a neutral result where
 * nothing fits. Text and long numbers are parsed by leadingNumber(), reals reach integers through
 * truncated(), and the narrower readers build on the wider ones. Lookups hand out references, to
 * the entry found or to one shared null, so chained lookups copy nothing.
 */
#include "platform/value.h"

#include <charconv>
#include <limits>

#include <QLocale>

namespace velora::platform {
namespace {

const Value kNull;

// Parses as far as the characters fit, so "12 km" gives 12. The parser takes no plus sign, hence
// the skip. A number out of range gives none, and so do "inf" and "nan", which the parser accepts
// for reals.
template <typename Number>
std::optional<Number> leadingNumber(const QString& text) {
  const QByteArray bytes = text.trimmed().toLatin1();
  const char* first = bytes.constBegin() + (bytes.startsWith('+') ? 1 : 0);
  Number number = 0;
  if (std::from_chars(first, bytes.constEnd(), number).ec != std::errc() || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

qint64 truncated(double number) {
  constexpr double kTwoTo63 = 0x1p63;
  if (std::isnan(number)) {
    return 0;
  }
  // 2^63 is one more than the largest qint64, so it must be caught here: casting a real that does
  // not fit is undefined. -2^63 does fit, which is why the lower end needs only a clamp.
  if (number >= kTwoTo63) {
    return std::numeric_limits<qint64>::max();
  }
  return static_cast<qint64>(std::max(number, -kTwoTo63));
}

}  // namespace

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
  // Copied first, since `other` may lie inside this value.
  return *this = Value(other);
}

bool Value::toBool() const {
  if (isText()) {
    const QString text = toText().trimmed();
    if (text.startsWith(u'y', Qt::CaseInsensitive) || text.startsWith(u't', Qt::CaseInsensitive)) {
      return true;
    }
  }
  // A text with no number at its start counts as 0, so "no" and "false" are false while "0.5" is
  // true.
  return toDouble() != 0;
}

int Value::toInt() const {
  using Limits = std::numeric_limits<int>;
  // Clamped while still 64 bits wide: 3000000000 becomes 2147483647 instead of wrapping to a
  // negative number.
  return static_cast<int>(std::clamp<qint64>(toInt64(), Limits::min(), Limits::max()));
}

qint64 Value::toInt64() const {
  if (const auto* number = std::get_if<qint64>(&held_)) {
    return *number;
  }
  if (isText()) {
    // Tried as an integer first, because a double would round long digits beyond 2^53. A text too
    // large for qint64 falls through to the real and ends at the limit.
    if (const auto number = leadingNumber<qint64>(toText())) {
      return *number;
    }
  }
  return truncated(toDouble());
}

double Value::toDouble() const {
  switch (kind()) {
    case Kind::Boolean:
      return std::get<bool>(held_) ? 1 : 0;
    case Kind::Integer:
      return static_cast<double>(std::get<qint64>(held_));
    case Kind::Real:
      return std::get<double>(held_);
    case Kind::LongNumber:
    case Kind::Text:
      return leadingNumber<double>(toText()).value_or(0);
    default:
      return 0;
  }
}

QString Value::toText() const {
  switch (kind()) {
    case Kind::Boolean:
    case Kind::Integer:
      return QString::number(toInt64());
    case Kind::Real:
      // The fewest digits that read back as the same double, so 0.1 gives "0.1".
      return QString::number(toDouble(), 'g', QLocale::FloatingPointShortest);
    case Kind::LongNumber:
      return std::get<LongNumber>(held_).digits;
    case Kind::Text:
      return std::get<QString>(held_);
    default:
      return {};
  }
}

QByteArray Value::toData() const {
  return isData() ? std::get<QByteArray>(held_) : QByteArray();
}

std::optional<Date> Value::toDate() const {
  if (kind() != Kind::Date) {
    return std::nullopt;
  }
  return std::get<Date>(held_);
}

const Array& Value::toArray() const {
  // Static, because the caller receives a reference that must outlive this call.
  static const Array kEmpty;
  return isArray() ? std::get<Array>(held_) : kEmpty;
}

const Dictionary& Value::toDictionary() const {
  static const Dictionary kEmpty;
  return isDictionary() ? std::get<Dictionary>(held_) : kEmpty;
}

const Value& Value::operator[](const QString& key) const {
  return valueForKey(toDictionary(), key);
}

const Value& Value::at(size_t index) const {
  return index < toArray().size() ? toArray()[index] : kNull;
}

bool Value::operator==(const Value& other) const {
  // Only mixed kinds go through double. Two integers are compared exactly, and two long numbers
  // digit by digit.
  if (isNumber() && other.isNumber() && kind() != other.kind()) {
    return toDouble() == other.toDouble();
  }
  return held_ == other.held_;
}

const Value& valueForKey(const Dictionary& dictionary, const QString& key) {
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? kNull : found->second;
}

}  // namespace velora::platform

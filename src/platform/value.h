#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/date.h"

namespace velora::platform {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<QString, Value>;

/// A decimal number kept as its digits, because neither an integer nor a real would hold them all.
struct LongNumber {
  QString digits;

  bool operator==(const LongNumber&) const = default;
};

/// What property lists, user defaults, JSON and notifications carry. Reading never fails: asking for another kind
/// than the one held gives 0, false or empty, and so does a missing key. Hence `reply["user"]["id"].toInt64()` is safe
/// on anything a server sends.
class Value {
public:
  enum class Kind { Null, Boolean, Integer, Real, LongNumber, Text, Data, Date, Array, Dictionary };

  Value() = default;
  // A template, so that no pointer turns into a boolean.
  Value(std::same_as<bool> auto flag) : held_(flag) {}
  template <typename Whole>
  requires(std::is_enum_v<Whole> || (std::integral<Whole> && !std::same_as<Whole, bool>)) Value(Whole number)
      : held_(static_cast<qint64>(number)) {}
  Value(double number) : held_(number) {}
  Value(LongNumber number) : held_(std::move(number)) {}
  Value(QString text) : held_(std::move(text)) {}
  Value(const char* text) : held_(QString::fromUtf8(text)) {}
  Value(QByteArray data) : held_(std::move(data)) {}
  Value(Date date) : held_(date) {}
  Value(Array array) : held_(std::move(array)) {}
  Value(Dictionary dictionary) : held_(std::move(dictionary)) {}

  // Out of line: copying a variant is a great deal of code to compile in every user.
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Kind kind() const { return static_cast<Kind>(held_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  /// Booleans count as the numbers 0 and 1.
  bool isNumber() const { return kind() >= Kind::Boolean && kind() <= Kind::LongNumber; }
  bool isText() const { return kind() == Kind::Text; }
  bool isData() const { return kind() == Kind::Data; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isDictionary() const { return kind() == Kind::Dictionary; }

  /// A number other than 0, or a text that starts with Y, y, T, t or such a number.
  bool toBool() const;
  /// Numbers, and the number at the start of a text; truncated, and clamped to the type's range.
  int toInt() const;
  qint64 toInt64() const;
  double toDouble() const;
  /// A text, or the digits of a number.
  QString toText() const;
  QByteArray toData() const;
  std::optional<Date> toDate() const;
  const Array& toArray() const;
  const Dictionary& toDictionary() const;

  /// Null when this is no dictionary or lacks the key.
  const Value& operator[](const QString& key) const;
  /// Null when this is no array or is shorter.
  const Value& at(size_t index) const;
  bool contains(const QString& key) const { return toDictionary().contains(key); }

  /// Numbers compare by value, whatever their kind.
  bool operator==(const Value& other) const;

private:
  std::variant<std::monostate, bool, qint64, double, LongNumber, QString, QByteArray, Date, Array, Dictionary> held_;
};

/// Null when the dictionary lacks the key.
const Value& valueForKey(const Dictionary& dictionary, const QString& key);

}  // namespace velora::platform

#pragma once

#include <cmath>
#include <compare>

#include "model/store/field.h"

namespace velora::model {

/// A stored value that may be unset: a whole number, enumeration, flag, real, text or date.
///
///     run->distance = 5000;
///     double meters = run->distance();    // 0 when unset
///     bool isShort = run->distance < 16;  // false when unset
///
/// An unset attribute satisfies no comparison, not even `!=`. To take it for zero, compare `run->distance()`.
template <typename T>
class Attribute final : public Field {
public:
  Attribute(Record* owner, const char* name, std::optional<T> initial = {})
      : Field(owner, name, true), value_(std::move(initial)) {}

  /// Zero, false or empty when unset.
  T operator()() const { return value_.value_or(T()); }
  const std::optional<T>& optional() const { return value_; }
  bool isSet() const { return value_.has_value(); }

  /// `std::nullopt` unsets it, and so does a real that is not a number.
  Attribute& operator=(std::optional<T> value) {
    if constexpr (std::floating_point<T>) {
      if (value && std::isnan(*value)) {
        value.reset();
      }
    }
    if (value != value_) {
      willChange();
      value_ = std::move(value);
    }
    return *this;
  }
  Attribute& operator=(const Attribute& other) { return *this = other.value_; }

  friend bool operator==(const Attribute& a, const T& b) { return a.value_ && *a.value_ == b; }
  friend bool operator!=(const Attribute& a, const T& b) { return a.value_ && *a.value_ != b; }
  friend bool operator!=(const T& a, const Attribute& b) { return b != a; }
  friend std::partial_ordering operator<=>(const Attribute& a, const T& b) {
    return a.value_ ? std::compare_partial_order_fallback(*a.value_, b) : std::partial_ordering::unordered;
  }

private:
  static constexpr bool kIsText = std::same_as<T, QString>;
  static constexpr bool kIsDate = std::same_as<T, platform::Date>;

  ColumnType columnType() const override {
    if (kIsText) {
      return ColumnType::Text;
    }
    return kIsDate || std::floating_point<T> ? ColumnType::Real : ColumnType::Integer;
  }

  platform::Value storedValue() const override {
    if (!value_) {
      return {};
    }
    if constexpr (kIsDate) {
      return value_->secondsSince1970();
    } else {
      return *value_;
    }
  }

  void restore(const platform::Value& stored) override {
    if (stored.isNull()) {
      *this = std::nullopt;
    } else if constexpr (kIsText) {
      *this = stored.toText();
    } else if constexpr (kIsDate) {
      *this = platform::Date::since1970(stored.toDouble());
    } else if constexpr (std::floating_point<T>) {
      *this = static_cast<T>(stored.toDouble());
    } else {
      *this = static_cast<T>(stored.toInt64());
    }
  }

  std::optional<T> value_;
};

}  // namespace velora::model

#pragma once

#include <compare>

namespace velora::platform {

/// A moment, whatever the time zone. Adding and subtracting is in seconds.
class Date {
public:
  constexpr Date() = default;
  static constexpr Date since1970(double seconds) { return Date(seconds); }

  /// The run loop's time, real or virtual.
  static Date now();

  constexpr double secondsSince1970() const { return seconds_; }

  constexpr Date operator+(double seconds) const { return Date(seconds_ + seconds); }
  constexpr Date operator-(double seconds) const { return Date(seconds_ - seconds); }
  constexpr double operator-(Date earlier) const { return seconds_ - earlier.seconds_; }
  // clang-tidy 14 takes the zero that a defaulted comparison compares with for a null pointer.
  constexpr auto operator<=>(const Date&) const = default;  // NOLINT(modernize-use-nullptr)

private:
  constexpr explicit Date(double seconds) : seconds_(seconds) {}

  double seconds_ = 0;
};

}  // namespace velora::platform

#pragma once

#include <cstdint>
#include <limits>

namespace velora::engine {

/// Truncates, answering 0 for anything not positive (NaN too) and the largest value for anything beyond it.
template <typename Unsigned>
constexpr Unsigned saturateTo(double value) {
  constexpr auto kLargest = std::numeric_limits<Unsigned>::max();
  if (value >= kLargest) {
    return kLargest;
  }
  return value > 0 ? static_cast<Unsigned>(value) : 0;
}

constexpr std::uint32_t saturateToUnsigned(double value) {
  return saturateTo<std::uint32_t>(value);
}

}  // namespace velora::engine

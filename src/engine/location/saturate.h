#pragma once

#include <cstdint>
#include <limits>

namespace velora::engine {

/// Truncates, answering 0 for anything not positive (NaN too) and the largest value for anything beyond it.
constexpr std::uint32_t saturateToUnsigned(double value) {
  constexpr auto kLargest = std::numeric_limits<std::uint32_t>::max();
  if (value >= kLargest) {
    return kLargest;
  }
  return value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace velora::engine

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

namespace velora::engine {

/// The number with its bytes in network order, the most significant first. Applied twice it gives the number back.
template <typename Number>
requires std::is_arithmetic_v<Number>
constexpr Number hostToNetwork(Number value) {
  auto bytes = std::bit_cast<std::array<std::byte, sizeof(Number)>>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::ranges::reverse(bytes);
  }
  return std::bit_cast<Number>(bytes);
}

}  // namespace velora::engine

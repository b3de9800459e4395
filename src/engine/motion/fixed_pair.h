#pragma once

#include <cstdint>

namespace velora::engine {

/// A plain two-word value, with no arithmetic.
struct FixedPair {
  std::int32_t value = 0;
  std::int32_t second = 0;

  FixedPair& operator=(std::int32_t integer) {
    value = integer;
    second = 0;
    return *this;
  }
};

}  // namespace velora::engine

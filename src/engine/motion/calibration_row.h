#pragma once

#include <cstdint>

namespace velora::engine {

/// What a step is worth when its interval is at least `cadMinMs`. Calories are thousandths of a kilocalorie.
struct CalibrationRow {
  std::uint16_t cadMinMs = 0;
  std::uint8_t cmPerStep = 0;
  std::uint8_t calPerStep = 0;

  bool operator==(const CalibrationRow&) const = default;
};

}  // namespace velora::engine

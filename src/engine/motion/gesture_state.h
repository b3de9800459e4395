#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velora::engine {

/// The state of shake detection. The engine keeps and clears it, but detects no shakes.
struct ShakeEngine {
  struct Axis {
    int state = 0;
    std::uint8_t timer = 0;
    int count = 0;
    std::array<std::int16_t, 3> samples{};
    int initialDirection = 0;
    bool dominant = false;
    std::int16_t lastLevel = 0;
  };

  std::array<Axis, 3> axes{};
  std::array<bool, 3> sent{};
  std::optional<int> firstDetectedAxis;
};

/// The state of tap detection. The engine keeps and clears it, but detects no taps.
struct TapEngine {
  struct Axis {
    int state = 0;
    std::uint8_t timer = 0;
    int count = 0;
    std::int16_t previousSample = 0;
    int sign = 0;
    std::array<std::int16_t, 3> jerks{};
    int sampleCount = 0;
    std::int16_t level = 0;
    std::int16_t magnitude = 0;
  };

  std::array<Axis, 3> axes{};
  int dropState = 0;
  std::uint8_t dropTime = 0;
};

}  // namespace velora::engine

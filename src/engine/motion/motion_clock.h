#pragma once

#include <cstdint>

namespace velora::engine {

/// The motion engine's time, which is the sum of its samples' intervals.
struct MotionClock {
  /// Wraps every 71 minutes, so only differences mean anything.
  std::uint32_t nowUs = 0;
  /// The relative clock, which dates the steps.
  std::uint32_t relTimeMs = 0;
  std::uint32_t msResidualUs = 0;

  /// One tick is 65,536 µs.
  std::uint16_t tick() const { return static_cast<std::uint16_t>(nowUs >> 16); }
  /// Huge once the tick has wrapped since `then`, so that a wait ends early rather than late.
  std::uint32_t ticksSince(std::uint16_t then) const { return std::uint32_t{tick()} - then; }
  /// Modulo 256, for waits of a few seconds.
  std::uint8_t shortTicksSince(std::uint16_t then) const { return static_cast<std::uint8_t>(tick() - then); }

  void advanceRelative(std::uint32_t intervalUs) {
    msResidualUs += intervalUs;
    relTimeMs += msResidualUs / 1000;
    msResidualUs %= 1000;
  }
};

}  // namespace velora::engine

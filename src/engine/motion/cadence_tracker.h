#pragma once

#include <array>
#include <cstdint>

namespace velora::engine {

/// The interval between steps while in step mode, averaged over four steps and updated at every second one.
class CadenceTracker {
public:
  enum class Change {
    Steady,
    /// Probably missed steps; the cadence stays as it was.
    SuddenlySlower,
    /// A change of gait, or too fast to be steps at all.
    SuddenlyFaster,
  };

  /// Starts afresh, as if every earlier step had taken `cadenceUs`.
  void start(std::uint32_t cadenceUs);
  /// With `settling`, half of the new cadence still comes from the old one.
  Change addInterval(std::uint32_t intervalUs, bool settling);
  /// Goes back to the cadence recorded with the latest step, and lets the next step take that one's place.
  void takeBackLastStep();

  std::uint32_t cadenceUs() const { return cadenceUs_; }
  /// The steps that fit into a span, to the nearest, modulo 256.
  std::uint8_t stepsIn(std::uint32_t spanUs) const;

private:
  static constexpr unsigned kSlots = 4;

  Change update(unsigned slot, bool settling);

  std::uint32_t cadenceUs_ = 0;
  std::array<std::uint32_t, kSlots> intervalsUs_{};
  std::array<std::uint32_t, kSlots> pastCadencesUs_{};
  unsigned nextSlot_ = 0;
};

}  // namespace velora::engine

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velora::engine {

/// The stored form of a step calibration: a profile, and the worth of a step in each cadence bin. "Cadence" is the
/// interval between steps in milliseconds, so bin 0 is the fastest.
struct CalTable {
  static constexpr int kBins = 32;
  static constexpr std::size_t kImageSize = 912;

  struct Entry {
    double cadence = 0.0;
    double distancePerStep = 0.0;  ///< cm
    double caloriesPerStep = 0.0;  ///< 1/1000 kcal
    std::uint16_t adjustCount = 0;
    /// The largest share of a calibration run's steps that fell into this bin; 0 when it was never adjusted.
    std::uint8_t maxCalPct = 0;
  };

  std::uint8_t heightIn = 0;
  std::uint16_t weightLbs = 0;
  std::uint8_t age = 0;
  bool female = false;
  /// A calibration run has changed the distances.
  bool adjusted = false;
  std::array<Entry, kBins> entries{};

  std::vector<std::uint8_t> toImage() const;
  /// None for an image of another size or version, with decreasing cadences, or with a value that is no number.
  static std::optional<CalTable> fromImage(std::span<const std::uint8_t> image);
};

}  // namespace velora::engine

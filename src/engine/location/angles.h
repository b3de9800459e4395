/*
 * Converts angles between degrees and radians, also in constant expressions: 180 degrees are pi
 * radians.
 */
#pragma once

#include <numbers>

namespace velora::engine {

constexpr double toRadians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

constexpr double toDegrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

}  // namespace velora::engine

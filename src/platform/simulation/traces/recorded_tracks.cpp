/*
 * Answers time queries on recorded data by binary search, which relies on the vectors being sorted
 * by time.
 */
#include "platform/simulation/traces/recorded_tracks.h"

#include <algorithm>
#include <cmath>

namespace velora::platform {
namespace {

// A longer gap could hide a whole step, so it is replayed as the silence it was.
constexpr double kMaxBridgedGapSec = 0.5;

}  // namespace

std::optional<PositionFix> RecordedPositions::fixAfter(double sec) const {
  // Strictly later than `sec`, so passing the time of the last fix yields the one after it.
  const auto next = std::ranges::upper_bound(fixes_, sec, {}, &PositionFix::utcSec);
  return next == fixes_.end() ? std::nullopt : std::optional(*next);
}

std::optional<AccelerationSample> RecordedMotion::sampleAt(double sec) const {
  const auto next = std::ranges::upper_bound(samples_, sec, {}, &AccelerationSample::timestamp);
  // Nothing before the first sample, nor from the last one on, as there is no pair to interpolate
  // between.
  if (next == samples_.begin() || next == samples_.end()) {
    return std::nullopt;
  }
  const AccelerationSample& previous = *std::prev(next);
  const double gapSec = next->timestamp - previous.timestamp;
  if (gapSec > kMaxBridgedGapSec) {
    return std::nullopt;
  }
  // The search leaves previous <= `sec` < next, so the gap is never zero. With samples at 1.0 and
  // 1.2, second 1.05 gives 0.25.
  const double fraction = (sec - previous.timestamp) / gapSec;
  return AccelerationSample{sec, std::lerp(previous.x, next->x, fraction), std::lerp(previous.y, next->y, fraction),
                            std::lerp(previous.z, next->z, fraction)};
}

}  // namespace velora::platform

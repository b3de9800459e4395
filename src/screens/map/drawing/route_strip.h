#pragma once

#include <vector>

#include <QRectF>

#include "engine/display/route_render_utility.h"
#include "screens/map/drawing/triangle_strip.h"

namespace velora::screens {

/// How fast a finished run was, in meters per second.
struct SpeedProfile {
  /// The bounds leave out standing still, and the upper one is at least 1.
  static SpeedProfile of(std::vector<float> speeds);

  /// 0 at `minSpeed` and 1 at `maxSpeed`, for a moment of active run time.
  float ratioAt(double durationSec) const;

  /// One for every ten seconds.
  std::vector<float> speeds;
  float minSpeed = 0;
  float maxSpeed = 1;
};

/// The route as a strip 16 points wide: coloured by the profile or, without one, red.
std::vector<StripVertex> routeStrip(std::span<const engine::ActivityRecordingDisplayFragment> fragments,
                                    const SpeedProfile* profile);

/// Adds a bar from green to red whose middle line is the top edge of `bounds`.
void appendScaleBar(std::vector<StripVertex>& strip, const QRectF& bounds);

}  // namespace velora::screens

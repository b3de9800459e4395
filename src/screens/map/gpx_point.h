#pragma once

#include <vector>

#include "ui/map/map_viewport.h"

namespace velora::screens {

/// One point of a finished run's route.
struct GPXPoint {
  ui::MapCoordinate coordinate;
  /// Smoothed, in meters per second.
  double speed = 0;
  /// 0 at the route's slowest point and 1 at its fastest.
  double speedPercentile = 0;
  /// In meters. In a route made from a recording it is what was run until the end of the piece that starts here,
  /// since the end of the piece before.
  double distanceToPrevious = 0;

  /// In meters.
  double distanceToPoint(const GPXPoint& other) const;
};

using RoutePoints = std::vector<GPXPoint>;

}  // namespace velora::screens

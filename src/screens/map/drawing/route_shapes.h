#pragma once

#include <memory>
#include <span>

#include "screens/map/gpx_point.h"
#include "screens/map/markers/vl_map_annotation.h"
#include "ui/map/map_overlay.h"

namespace velora::screens {

using RouteSpan = std::span<const GPXPoint>;

/// The route where it is not coloured by pace.
inline constexpr QColor kPlainRouteColor{255, 0, 0, 204};

QPolygonF mapPointsOf(RouteSpan points);

/// The smallest region that holds the points, of which there must be one.
ui::MapRegion regionFitting(RouteSpan points);

/// Stretches of `step` + 1 points, each starting where the last one ended. Points after the last whole one are in none.
std::vector<RouteSpan> stretchesOf(RouteSpan points, size_t step);

/// All the points that such stretches cover.
RouteSpan coveredBy(const std::vector<RouteSpan>& stretches);

/// Markers "1", "2", …, each at the first point by which the route has covered that many units. A gap that spans
/// several gets only the last.
std::vector<std::shared_ptr<VLMapAnnotation>> distanceAnnotations(RouteSpan points, double unitMeters);

std::shared_ptr<ui::MapPolyline> routeLine(RouteSpan points, const QColor& color);

/// Dims the whole map, so that the colours of a route stand out.
std::shared_ptr<ui::MapPolygon> makeDarkOverlay();

}  // namespace velora::screens

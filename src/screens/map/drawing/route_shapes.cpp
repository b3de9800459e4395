/*
 * Turns a route's points into what a map can show: projected lines, the region that frames them,
 * distance markers and a dark sheet to lay over the map. Stretches are views into the caller's
 * points, not copies, so those points must outlive them. Neighbouring stretches share an end
 * point, so lines drawn from them meet without gaps.
 */
#include "screens/map/drawing/route_shapes.h"

#include "model/settings/units.h"
#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {
namespace {

constexpr double kRouteLineWidth = 10;
constexpr QColor kDarkOverlayColor{0, 0, 0, 102};

struct Extent {
  float middle;
  float span;
};

Extent extentOf(RouteSpan points, double ui::MapCoordinate::*axis) {
  const auto degrees = [axis](const GPXPoint& point) { return static_cast<float>(point.coordinate.*axis); };
  const auto [lowest, highest] = std::ranges::minmax(points, {}, degrees);
  const float middle = (degrees(lowest) + degrees(highest)) / 2;
  // Rounding can put the middle nearer to one end, so the larger half is doubled and the span
  // still reaches both. A single point gives a span of 0.
  return {middle, 2 * std::max(degrees(highest) - middle, middle - degrees(lowest))};
}

}  // namespace

QPolygonF mapPointsOf(RouteSpan points) {
  QPolygonF mapPoints;
  for (const GPXPoint& point : points) {
    mapPoints.append(ui::mapPointForCoordinate(point.coordinate));
  }
  return mapPoints;
}

ui::MapRegion regionFitting(RouteSpan points) {
  const Extent latitude = extentOf(points, &ui::MapCoordinate::latitude);
  const Extent longitude = extentOf(points, &ui::MapCoordinate::longitude);
  return {{latitude.middle, longitude.middle}, {latitude.span, longitude.span}};
}

// Ten points with a step of 3 give the indexes 0 to 3, 3 to 6 and 6 to 9. With nine points the
// third stretch would need index 9, so points 7 and 8 are left out.
std::vector<RouteSpan> stretchesOf(RouteSpan points, size_t step) {
  // With a step of 0 the loop would never advance.
  step = std::max<size_t>(step, 1);
  std::vector<RouteSpan> stretches;
  for (size_t start = 0; start + step < points.size(); start += step) {
    stretches.push_back(points.subspan(start, step + 1));
  }
  return stretches;
}

RouteSpan coveredBy(const std::vector<RouteSpan>& stretches) {
  // Joins the first begin to the last end, so the stretches must come from one route and be in
  // order.
  return stretches.empty() ? RouteSpan() : RouteSpan(stretches.front().begin(), stretches.back().end());
}

std::vector<std::shared_ptr<VLMapAnnotation>> distanceAnnotations(RouteSpan points, double unitMeters) {
  std::vector<std::shared_ptr<VLMapAnnotation>> annotations;
  double meters = 0;
  double unitsMarked = 0;
  for (const GPXPoint& point : points) {
    meters += point.distanceToPrevious;
    // The sum is never reset, so a marker's overshoot does not shift the later ones. With units of
    // 1000 meters, a point that takes the sum from 900 to 2100 is marked 2.
    if (const double units = std::floor(meters / unitMeters); units > unitsMarked) {
      const QString number = QString::number(units, 'f', 0);
      auto annotation = std::make_shared<VLMapAnnotation>(AnnotationType::Distance, point.coordinate, number);
      // Every unit length other than exactly this constant is spoken as kilometers.
      annotation->spokenName = platform::stringWithFormat(
          platform::localized(unitMeters == model::kMetersPerMile ? u"Mile %@"_s : u"Kilometer %@"_s), number);
      annotations.push_back(std::move(annotation));
      unitsMarked = units;
    }
  }
  return annotations;
}

std::shared_ptr<ui::MapPolyline> routeLine(RouteSpan points, const QColor& color) {
  return std::make_shared<ui::MapPolyline>(mapPointsOf(points), color, kRouteLineWidth);
}

std::shared_ptr<ui::MapPolygon> makeDarkOverlay() {
  const QRectF world(ui::mapPointForCoordinate({89.9, -179.9}), ui::mapPointForCoordinate({-89.9, 179.9}));
  return std::make_shared<ui::MapPolygon>(QPolygonF(world), kDarkOverlayColor);
}

}  // namespace velora::screens

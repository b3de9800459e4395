/*
 * Puts a run on a map in one of several styles. The base class runs the sequence: it marks the
 * ends, asks the subclass for its overlays and markers, adds them and works out the region to
 * show. It keeps what the subclass made, so that the caller can take exactly that off the map
 * again before another style is added.
 */
#include "screens/map/heat/heat_map_delegates.h"

#include "model/settings/calculations.h"
#include "platform/log.h"
#include "screens/map/drawing/pace_colors.h"
#include "screens/map/heat/vl_pace_path_overlay.h"

namespace velora::screens {
namespace {

constexpr double kPathMarginMapPoints = 1000;
constexpr double kSpeedLineWidth = 8;
constexpr size_t kPaceLineCount = 200;

QColor colorOf(const GPXPoint& point) {
  return heatMapColorForRatio(static_cast<float>(point.speedPercentile));
}

}  // namespace

void HeatMapDelegate::addAnnotationsToMapView(ui::MapView& map) {
  if (pointsArray_.empty()) {
    return;
  }
  // When a second style is added, the end markers of the first are still on the map and must not
  // be doubled. They are kept out of `content_` so that they are not removed with it.
  if (map.annotations().empty()) {
    map.addAnnotation(std::make_shared<VLMapAnnotation>(AnnotationType::Start, pointsArray_.front().coordinate));
    map.addAnnotation(std::make_shared<VLMapAnnotation>(AnnotationType::End, pointsArray_.back().coordinate));
  }
  content_ = makeContent(pointsArray_);
  for (const auto& overlay : content_.overlays) {
    map.addOverlay(overlay);
  }
  for (const auto& annotation : content_.annotations) {
    map.addAnnotation(annotation);
  }
  // A style that names no points to frame gets the whole route, which is also what a route too
  // short for any stretch falls back on.
  region_ = regionFitting(content_.framed.empty() ? RouteSpan(pointsArray_) : content_.framed);
}

ui::MapAnnotationView* HeatMapDelegate::viewForAnnotation(ui::MapView& /*map*/, ui::MapAnnotation& annotation) {
  return VLMapAnnotationView::forAnnotation(annotation);
}

HeatMapDelegate::Content RunPointsMapViewDelegate::makeContent(RouteSpan route) {
  return {.overlays = {routeLine(route, kPlainRouteColor)},
          .annotations = distanceAnnotations(route, model::metersPerCurrentUnits())};
}

std::shared_ptr<ui::MapPolyline> RunSpeedMapViewDelegate::lineForSpeed(QPolygonF mapPoints, float speed) const {
  // With speeds from 2 to 4, a speed of 3 gives 0.5. Without a range, the ratio is 1 rather than a
  // division by zero.
  const float ratio = maxSpeed_ > minSpeed_ ? (speed - minSpeed_) / (maxSpeed_ - minSpeed_) : 1;
  return std::make_shared<ui::MapPolyline>(std::move(mapPoints), heatMapColorForRatio(ratio), kSpeedLineWidth);
}

HeatMapDelegate::Content RunSpeedMapViewDelegate::makeContent(RouteSpan route) {
  // The first point counts neither for the speed bounds nor for the region, unless it is the only
  // one. The path itself is still made from the whole route.
  const RouteSpan measured = route.size() > 1 ? route.subspan(1) : route;
  const auto [slowest, fastest] = std::ranges::minmax(measured, {}, &GPXPoint::speed);
  minSpeed_ = static_cast<float>(slowest.speed);
  maxSpeed_ = static_cast<float>(std::max(fastest.speed, 0.0));

  const QPolygonF mapPoints = mapPointsOf(route);
  std::vector<QColor> colors;
  std::ranges::transform(route, std::back_inserter(colors), colorOf);
  VLPacePathOverlay path(mapPoints, colors);
  // The path does not work out its own bounds, and tiles that do not touch this rectangle are not
  // drawn. The margin leaves room for the line's width.
  path.mapRect = mapPoints.boundingRect().marginsAdded(QMarginsF() + kPathMarginMapPoints);
  return {.framed = measured, .overlays = {makeDarkOverlay(), std::make_shared<VLOverlayView>(std::move(path))}};
}

HeatMapDelegate::Content RunPaceMapViewDelegate::makeContent(RouteSpan route) {
  // The count is a target, not a limit: 1000 points give a step of 5 and 199 lines, while 399
  // points give a step of 1 and 398 lines.
  const auto stretches = stretchesOf(route, route.size() / kPaceLineCount);
  Content content{.framed = coveredBy(stretches)};
  content.annotations = distanceAnnotations(content.framed, model::kMetersPerMile);
  for (const RouteSpan stretch : stretches) {
    content.overlays.push_back(routeLine(stretch, colorOf(stretch.front())));
  }
  qDebug("pointsArray count = %zu; polylines count = %zu", route.size(), stretches.size());
  return content;
}

}  // namespace velora::screens

/*
 * Converts between coordinates, map points and view points, and keeps a viewport's centre and zoom
 * within the world. The engine projects a coordinate to a fraction of the world, which is scaled
 * here to map points; a viewport then relates those to view points through its centre and zoom
 * scale. Fitting a region or a rectangle and zooming about a point all end in `moveTo`, which does
 * the final clamping.
 */
#include "ui/map/map_viewport.h"

namespace velora::ui {
namespace {

// The world in one tile of 256 points.
constexpr double kMinZoomScale = 256 / kMapWorldSize;
constexpr double kMaxZoomScale = 1;

/// The scale at which a length of map points fills a length of the view.
double scaleToFit(double mapLength, double viewLength) {
  // A length of zero, as for a single point, gives the deepest zoom instead of a division by zero.
  return mapLength > 0 ? viewLength / mapLength : kMaxZoomScale;
}

double scaleToFit(const QSizeF& mapSize, const QSizeF& viewSize) {
  // The smaller scale lets both sides fit: 1000 by 500 map points in a view of 500 by 500 give 0.5
  // and 1, so 0.5 is used.
  return std::min(scaleToFit(mapSize.width(), viewSize.width()), scaleToFit(mapSize.height(), viewSize.height()));
}

}  // namespace

QPointF mapPointForCoordinate(MapCoordinate coordinate) {
  // Where the square world ends; the poles themselves lie infinitely far out.
  constexpr double kLastLatitude = 85.0511287798;
  coordinate.latitude = std::clamp(coordinate.latitude, -kLastLatitude, kLastLatitude);
  const engine::Point2F point = engine::mapCalcGetNormalizedMercator(coordinate);
  return QPointF(point.x, point.y) * kMapWorldSize;
}

MapCoordinate coordinateForMapPoint(const QPointF& mapPoint) {
  return engine::mapCalcGetLocationFromNormalizedMercator({mapPoint.x() / kMapWorldSize, mapPoint.y() / kMapWorldSize});
}

MapViewport::MapViewport(const QSizeF& size)
    : size_(size), center_(kMapWorldSize / 2, kMapWorldSize / 2), zoomScale_(kMinZoomScale) {}

void MapViewport::moveTo(const QPointF& center, double zoomScale) {
  // NaN would pass through `std::clamp` unchanged and spoil later moves that start from the stored
  // centre. An infinite scale is let through, as the clamp below handles it.
  if (!std::isfinite(center.x()) || !std::isfinite(center.y()) || std::isnan(zoomScale)) {
    return;
  }
  // Only the centre is held inside the world, so the visible rectangle can still reach past its
  // edges.
  center_ = {std::clamp(center.x(), 0.0, kMapWorldSize), std::clamp(center.y(), 0.0, kMapWorldSize)};
  zoomScale_ = std::clamp(zoomScale, kMinZoomScale, kMaxZoomScale);
}

MapRegion MapViewport::region() const {
  const QRectF visible = visibleMapRect();
  // Latitude is not linear in y, so both edges are projected back; longitude is linear in x, so
  // the width is enough.
  const double north = coordinateForMapPoint(visible.topLeft()).latitude;
  const double south = coordinateForMapPoint(visible.bottomLeft()).latitude;
  return {coordinateForMapPoint(center_), {north - south, visible.width() / kMapWorldSize * 360}};
}

void MapViewport::setRegion(const MapRegion& region, const QMarginsF& edgePadding) {
  const double halfHeight = region.span.latitudeDelta / 2;
  // The height comes from the projected edges, because a degree of latitude covers more map points
  // away from the equator. The longitude has no effect on y, hence the 0.
  const double top = mapPointForCoordinate({region.center.latitude + halfHeight, 0}).y();
  const double bottom = mapPointForCoordinate({region.center.latitude - halfHeight, 0}).y();
  const QSizeF mapSize(region.span.longitudeDelta / 360 * kMapWorldSize, bottom - top);
  QRectF mapRect({}, mapSize);
  mapRect.moveCenter(mapPointForCoordinate(region.center));
  setVisibleMapRect(mapRect, edgePadding);
}

QRectF MapViewport::visibleMapRect() const {
  return {mapPointForPoint({0, 0}), size_ / zoomScale_};
}

void MapViewport::setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding) {
  const QRectF room = QRectF({0, 0}, size_).marginsRemoved(edgePadding);
  // Clamped before use, since the next line turns view points into map points at the scale that
  // will really apply. Padding that leaves no room ends at the smallest scale.
  const double zoomScale = std::clamp(scaleToFit(mapRect.size(), room.size()), kMinZoomScale, kMaxZoomScale);
  // Puts the rectangle in the middle of the room. With 100 points of padding on the left of a view
  // 400 wide, the room's middle is at 250 and the view's at 200; at scale 0.5 the centre moves 100
  // map points west, which shows the rectangle 50 points further right.
  moveTo(mapRect.center() + (middle() - room.center()) / zoomScale, zoomScale);
}

void MapViewport::zoomAbout(const QPointF& viewPoint, double factor) {
  // Must be read before the scale changes.
  const QPointF anchor = mapPointForPoint(viewPoint);
  moveTo(center_, zoomScale_ * factor);
  // Uses the scale as clamped by the first move, so zooming past a limit leaves the map where it
  // is. The anchor can slip only where the centre is clamped at the world's edge.
  moveTo(anchor + (middle() - viewPoint) / zoomScale_, zoomScale_);
}

QPointF MapViewport::pointForMapPoint(const QPointF& mapPoint) const {
  return middle() + (mapPoint - center_) * zoomScale_;
}

QPointF MapViewport::mapPointForPoint(const QPointF& viewPoint) const {
  return center_ + (viewPoint - middle()) / zoomScale_;
}

QPointF MapViewport::pointForCoordinate(MapCoordinate coordinate) const {
  return pointForMapPoint(mapPointForCoordinate(coordinate));
}

MapCoordinate MapViewport::coordinateForPoint(const QPointF& viewPoint) const {
  return coordinateForMapPoint(mapPointForPoint(viewPoint));
}

}  // namespace velora::ui

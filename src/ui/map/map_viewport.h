#pragma once

#include <QRectF>

#include "engine/display/map_geometry.h"

namespace velora::ui {

// The engine's own types and projection, so that what it draws of a route lies where the map puts the markers.
using engine::MapCoordinate;
using engine::MapRegion;
using engine::MapSpan;

/// The side of the Mercator world in map points; x runs east and y south.
inline constexpr double kMapWorldSize = 1 << 28;

QPointF mapPointForCoordinate(MapCoordinate coordinate);
MapCoordinate coordinateForMapPoint(const QPointF& mapPoint);

/// Which part of the world a view of some size shows. A plain value that needs no window.
class MapViewport {
public:
  /// The whole world.
  explicit MapViewport(const QSizeF& size = {});

  const QSizeF& size() const { return size_; }
  /// Keeps the centre and the zoom.
  void setSize(const QSizeF& size) { size_ = size; }

  /// The map point in the middle of the view.
  const QPointF& center() const { return center_; }
  /// View points to a map point; 1 is the deepest zoom.
  double zoomScale() const { return zoomScale_; }
  /// Both are kept within the world; what is not finite is ignored.
  void moveTo(const QPointF& center, double zoomScale);

  /// Exactly what is shown.
  MapRegion region() const;
  /// Zooms as far in as still shows the whole region, with no snapping and no margin but the padding.
  void setRegion(const MapRegion& region, const QMarginsF& edgePadding = {});

  QRectF visibleMapRect() const;
  /// Fits the rectangle into the view less the padding.
  void setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding = {});

  /// Multiplies the zoom, keeping what lies under `viewPoint` there.
  void zoomAbout(const QPointF& viewPoint, double factor);

  QPointF pointForMapPoint(const QPointF& mapPoint) const;
  QPointF mapPointForPoint(const QPointF& viewPoint) const;
  QPointF pointForCoordinate(MapCoordinate coordinate) const;
  MapCoordinate coordinateForPoint(const QPointF& viewPoint) const;

private:
  QPointF middle() const { return {size_.width() / 2, size_.height() / 2}; }

  QSizeF size_;
  QPointF center_;
  double zoomScale_;
};

}  // namespace velora::ui

#pragma once

#include <vector>

#include <QPolygonF>
#include <QVector2D>

#include "screens/map/drawing/triangle_strip.h"
#include "ui/map/map_overlay.h"
#include "ui/map/map_viewport.h"

namespace velora::screens {

/// Two vertices for each point, half the width to either side of the line. None for fewer than two points.
std::vector<QPointF> pacePathVertices(std::span<const QPointF> points, double lineWidth);

/// A route in map points with a colour for each, as a triangle strip of any width.
class VLPacePathOverlay {
public:
  /// Keeps all but the last point, in single precision.
  VLPacePathOverlay(const QPolygonF& mapPoints, const std::vector<QColor>& colors);

  QRectF mapRect;

  ui::MapCoordinate coordinate() const { return ui::coordinateForMapPoint(mapRect.center()); }
  size_t mapPointCount() const { return points_.size(); }
  /// The width is in map points. The strip is kept until it changes.
  void buildVertexDataForLineWidth(float lineWidth);
  const std::vector<StripVertex>& mapVertices() const { return vertices_; }

private:
  std::vector<QPointF> points_;
  std::vector<QColor> colors_;
  std::vector<StripVertex> vertices_;
  float currentScale_ = 0;
};

/// Draws a pace path on a map, about as wide as a main road.
class VLOverlayView : public ui::MapOverlay {
public:
  explicit VLOverlayView(VLPacePathOverlay overlay) : overlay_(std::move(overlay)) {}

  QRectF boundingMapRect() const override { return overlay_.mapRect; }
  void drawTile(QPainter& painter, const ui::OverlayTile& tile) override;

private:
  VLPacePathOverlay overlay_;
};

}  // namespace velora::screens

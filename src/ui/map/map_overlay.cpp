/*
 * Draws lines and filled areas one tile at a time, turning map points into the tile's own view
 * points. A line leaves out the segments that miss the tile, while an area is filled whole and the
 * painter clips it.
 */
#include "ui/map/map_overlay.h"

#include <QPainter>
#include <QPainterPath>

namespace velora::ui {
namespace {

// Closer points make no visible difference, and a marathon seen whole has several to a pixel.
constexpr double kMinSegmentPoints = 1;

}  // namespace

bool OverlayTile::touches(const QRectF& rect, double marginPoints) const {
  // The margin is in view points and the rectangles in map points: 4 points at scale 0.5 are 8 map
  // points. `QRectF::intersects` would not do below, as it is false for a flat rectangle, such as
  // the bounds of a level line.
  const double margin = marginPoints / zoomScale;
  return rect.left() - margin <= mapRect.right() && rect.right() + margin >= mapRect.left() &&
         rect.top() - margin <= mapRect.bottom() && rect.bottom() + margin >= mapRect.top();
}

MapPolyline::MapPolyline(QPolygonF mapPoints, const QColor& color, double lineWidth)
    : points_(std::move(mapPoints)), bounds_(points_.boundingRect()), color_(color), lineWidth_(lineWidth) {}

void MapPolyline::drawTile(QPainter& painter, const OverlayTile& tile) {
  if (points_.isEmpty() || !tile.touches(bounds_, lineWidth_)) {
    return;
  }
  // One path, so that a translucent line is no darker where it joins or crosses itself.
  QPainterPath path;
  bool penIsDown = false;
  QPointF from = points_.first();
  for (qsizetype index = 1; index < points_.size(); ++index) {
    const QPointF to = points_.at(index);
    // `from` stays put, so short steps add up: with points every 0.4 along an axis, the third, at
    // 1.2, is drawn to. The last point is kept however close it is.
    if ((to - from).manhattanLength() * tile.zoomScale < kMinSegmentPoints && index + 1 < points_.size()) {
      continue;
    }
    const bool isVisible = tile.touches(QRectF(from, to).normalized(), lineWidth_);
    // Lifted only after a segment out of sight; otherwise the path runs on and the corner gets its
    // round join.
    if (isVisible && !penIsDown) {
      path.moveTo(tile.pointFor(from));
    }
    if (isVisible) {
      path.lineTo(tile.pointFor(to));
    }
    penIsDown = isVisible;
    from = to;
  }
  painter.strokePath(path, QPen(color_, lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void MapPolygon::drawTile(QPainter& painter, const OverlayTile& tile) {
  QPolygonF corners;
  std::ranges::transform(points_, std::back_inserter(corners),
                         [&](const QPointF& point) { return tile.pointFor(point); });
  QPainterPath path;
  path.addPolygon(corners);
  painter.fillPath(path, fillColor_);
}

}  // namespace velora::ui

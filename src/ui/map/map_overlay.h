#pragma once

#include <QColor>
#include <QPolygonF>

class QPainter;

namespace velora::ui {

/// The square of the world that an overlay is asked to draw: 256 pixels a side.
struct OverlayTile {
  QRectF mapRect;
  /// View points to a map point.
  double zoomScale;

  /// In the painter's coordinates, which are view points from the tile's corner.
  QPointF pointFor(const QPointF& mapPoint) const { return (mapPoint - mapRect.topLeft()) * zoomScale; }
  QRectF rectFor(const QRectF& rect) const { return {pointFor(rect.topLeft()), rect.size() * zoomScale}; }
  /// Whether something within `marginPoints` of the map rectangle, which may be flat, reaches into the tile.
  bool touches(const QRectF& rect, double marginPoints) const;
};

/// Something drawn on the map that moves and zooms with it. The map keeps what was drawn until the zoom or the set of
/// overlays changes, or `MapView::redrawOverlays` is called.
class MapOverlay {
public:
  virtual ~MapOverlay() = default;

  virtual QRectF boundingMapRect() const = 0;
  /// Called on the main thread for every visible tile; test it with `OverlayTile::touches` first.
  virtual void drawTile(QPainter& painter, const OverlayTile& tile) = 0;
};

/// A line through map points, with round ends and joins. Its width in view points is the same at every zoom.
class MapPolyline : public MapOverlay {
public:
  MapPolyline(QPolygonF mapPoints, const QColor& color, double lineWidth);

  const QPolygonF& points() const { return points_; }
  const QColor& color() const { return color_; }

  QRectF boundingMapRect() const override { return bounds_; }
  void drawTile(QPainter& painter, const OverlayTile& tile) override;

private:
  QPolygonF points_;
  QRectF bounds_;
  QColor color_;
  double lineWidth_;
};

/// A filled area with corners in map points.
class MapPolygon : public MapOverlay {
public:
  MapPolygon(QPolygonF mapPoints, const QColor& fillColor) : points_(std::move(mapPoints)), fillColor_(fillColor) {}

  QRectF boundingMapRect() const override { return points_.boundingRect(); }
  void drawTile(QPainter& painter, const OverlayTile& tile) override;

private:
  QPolygonF points_;
  QColor fillColor_;
};

}  // namespace velora::ui

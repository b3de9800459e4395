#pragma once

#include <QRectF>
#include <QString>

#include "ui/map/map_viewport.h"

namespace velora::screens {

/// Says where a server has picture tiles, and at which addresses.
class TileOverlay {
public:
  virtual ~TileOverlay() = default;

  /// The opacity of the tiles.
  float defaultAlpha = 1;

  virtual QRectF boundingMapRect() const = 0;
  virtual bool canDrawMapRect(const QRectF& mapRect) const = 0;
  /// The row `y` counts from the north.
  virtual QString urlForPoint(int x, int y, int zoomLevel) const = 0;
};

/// The district map of the contiguous United States, from the "district-tiles" service.
class CDistrictsTileOverlay : public TileOverlay {
public:
  ui::MapCoordinate coordinate() const { return {}; }
  QRectF boundingMapRect() const override;
  bool canDrawMapRect(const QRectF& mapRect) const override;
  QString urlForPoint(int x, int y, int zoomLevel) const override;
};

// `screenScale` is the display's pixels to a point.
int zoomLevelForZoomScale(double zoomScale, double screenScale);
int zoomLevelForMapRect(const QRectF& mapRect, double screenScale);
int worldTileWidthForZoomLevel(int zoomLevel);
/// The rectangle's centre in a world of side 1.
QPointF mercatorTileOriginForMapRect(const QRectF& mapRect);

}  // namespace velora::screens

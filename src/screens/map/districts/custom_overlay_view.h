#pragma once

#include <map>
#include <memory>

#include <QPointer>

#include "net/http/http_request.h"
#include "screens/map/districts/districts_tile_overlay.h"
#include "ui/map/map_view.h"

namespace velora::screens {

/// Draws a tile overlay on the map to which it is added. What the shared `VLURLCache` lacks is fetched, and drawn when
/// it has come.
class CustomOverlayView : public ui::MapOverlay {
public:
  CustomOverlayView(std::shared_ptr<TileOverlay> overlay, ui::MapView& map)
      : overlay_(std::move(overlay)), map_(&map) {}

  QRectF boundingMapRect() const override { return overlay_->boundingMapRect(); }
  void drawTile(QPainter& painter, const ui::OverlayTile& tile) override;

private:
  /// Whether the server's tile over this rectangle is at hand. If the server has one, asking starts its download.
  bool canDrawMapRect(const QRectF& mapRect, int zoomLevel);
  void drawMapRect(QPainter& painter, const ui::OverlayTile& tile, const QRectF& mapRect, int zoomLevel) const;
  QString urlForMapRect(const QRectF& mapRect, int zoomLevel) const;
  void getTile(const QString& url);
  void downloadEnded(const QString& url);

  std::shared_ptr<TileOverlay> overlay_;
  QPointer<ui::MapView> map_;
  std::map<QString, std::unique_ptr<net::HTTPRequest>> downloads_;
};

}  // namespace velora::screens

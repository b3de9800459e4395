/*
 * Paints map tiles from a shared cache and downloads those that it lacks. `drawTile` lays the
 * server's grid over the area to be drawn and asks for each cell whether its picture is at hand; a
 * missing one is requested and left blank. A finished download goes into the cache and has the map
 * redraw, which takes the same path again and now finds the picture.
 */
#include "screens/map/districts/custom_overlay_view.h"

#include <QPainter>

#include "screens/map/districts/vl_url_cache.h"

namespace velora::screens {

void CustomOverlayView::drawTile(QPainter& painter, const ui::OverlayTile& tile) {
  const int zoomLevel = zoomLevelForZoomScale(tile.zoomScale, painter.device()->devicePixelRatioF());
  // The side of one server tile in map points. At level 3 the world is 8 tiles wide, so this is an
  // eighth of it.
  const double side = ui::kMapWorldSize / worldTileWidthForZoomLevel(zoomLevel);
  // The map zooms freely, so its tile lies across several of the server's.
  const QRectF area = tile.mapRect & boundingMapRect() & QRectF(0, 0, ui::kMapWorldSize, ui::kMapWorldSize);
  // Visits each cell that the area overlaps, but not one that it merely touches at the far edge.
  // With a side of 100, an area from 250 to 400 takes the cells 2 and 3. An empty area takes none.
  for (int row = qFloor(area.top() / side); row * side < area.bottom(); ++row) {
    for (int column = qFloor(area.left() / side); column * side < area.right(); ++column) {
      const QRectF mapRect(column * side, row * side, side, side);
      if (canDrawMapRect(mapRect, zoomLevel)) {
        drawMapRect(painter, tile, mapRect, zoomLevel);
      }
    }
  }
}

bool CustomOverlayView::canDrawMapRect(const QRectF& mapRect, int zoomLevel) {
  // Asked first, so nothing is requested for places that the overlay does not cover.
  if (!overlay_->canDrawMapRect(mapRect)) {
    return false;
  }
  const QString url = urlForMapRect(mapRect, zoomLevel);
  const bool isCached = VLURLCache::sharedCache().hasDataForURL(url);
  if (!isCached) {
    getTile(url);
  }
  return isCached;
}

void CustomOverlayView::drawMapRect(QPainter& painter, const ui::OverlayTile& tile, const QRectF& mapRect,
                                    int zoomLevel) const {
  const auto data = VLURLCache::sharedCache().dataForURL(urlForMapRect(mapRect, zoomLevel));
  painter.save();
  // Soft edges would leave a seam between neighbours.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setOpacity(overlay_->defaultAlpha);
  painter.drawImage(tile.rectFor(mapRect), QImage::fromData(data.value_or(QByteArray())));
  painter.restore();
}

QString CustomOverlayView::urlForMapRect(const QRectF& mapRect, int zoomLevel) const {
  const QPointF position = mercatorTileOriginForMapRect(mapRect) * worldTileWidthForZoomLevel(zoomLevel);
  return overlay_->urlForPoint(qFloor(position.x()), qFloor(position.y()), zoomLevel);
}

void CustomOverlayView::getTile(const QString& url) {
  // An unknown address gets an empty entry here, which the new request then fills. A filled one
  // means that the download is still running.
  std::unique_ptr<net::HTTPRequest>& request = downloads_[url];
  if (request) {
    return;
  }
  request = std::make_unique<net::HTTPRequest>(url);
  // Success and failure share one handler, set before the start so that it is in place when the
  // request ends.
  request->onFinish = request->onFail = [this, url](net::HTTPRequest&) { downloadEnded(url); };
  request->startAsynchronous();
}

void CustomOverlayView::downloadEnded(const QString& url) {
  // Taking the entry out lets a failed address be requested again at a later drawing. The
  // extracted node keeps the request and its address alive until this function returns.
  const auto download = downloads_.extract(url);
  const net::HTTPRequest& request = *download.mapped();
  // An error page in the cache would hide the tile for good.
  if (!request.succeeded() || QImage::fromData(request.responseData()).isNull()) {
    return;
  }
  // Stored before the redraw, which would otherwise miss the tile and request it again.
  VLURLCache::sharedCache().setData(request.responseData(), download.key());
  // The pointer turns null when the map is destroyed, which can happen during a download.
  if (map_) {
    map_->redrawOverlays();
  }
}

}  // namespace velora::screens

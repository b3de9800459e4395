/*
 * Paints the overlays into square tiles of pixels, keyed by column and row, and copies those to
 * the view. Adding or removing an overlay drops the tiles, and so does a change of the map length
 * that a tile covers; drawing then renders just the tiles that are lacking.
 */
#include "ui/map/overlay_layer.h"

#include <QPainter>

#include "ui/core/small_pixels.h"

namespace velora::ui {
namespace {

constexpr int kTilePixels = 256;

}  // namespace

void OverlayLayer::add(std::shared_ptr<MapOverlay> overlay) {
  // Prevents duplicates, and also drops the tiles when the overlay is new, so that it gets
  // painted.
  remove(overlay.get());
  overlays_.push_back(std::move(overlay));
}

void OverlayLayer::remove(const MapOverlay* overlay) {
  std::erase_if(overlays_, [&](const auto& held) { return held.get() == overlay; });
  forgetTiles();
}

void OverlayLayer::draw(QPainter& painter, const MapViewport& viewport, double pixelsPerPoint) {
  if (overlays_.empty()) {
    return;
  }
  // A tile's side in map points: at 2 pixels per point and scale 0.5 it is 256 / 2 / 0.5 = 256.
  // Columns and rows count in this unit, so tiles kept for another side would land in the wrong
  // place.
  const double side = kTilePixels / pixelsPerPoint / viewport.zoomScale();
  if (std::exchange(tileMapSize_, side) != side) {
    forgetTiles();
  }
  const QRectF visible = viewport.visibleMapRect();
  // The tiles lie on whole pixels, so that they meet without a seam.
  const qint64 left = std::llround(visible.left() / side * kTilePixels);
  const qint64 top = std::llround(visible.top() / side * kTilePixels);
  Tiles inSight;
  for (qint64 row = std::floor(visible.top() / side); row * side < visible.bottom(); ++row) {
    for (qint64 column = std::floor(visible.left() / side); column * side < visible.right(); ++column) {
      // Copying a QImage shares its pixels, so carrying a tile over is cheap; a missing one starts
      // out null.
      QImage& image = inSight[{column, row}] = tiles_[{column, row}];
      if (image.isNull()) {
        image = render({{column * side, row * side, side, side}, viewport.zoomScale()}, pixelsPerPoint);
      }
      // With the view's left edge at pixel 1000, column 3 starts at 768 - 1000 = -232 pixels.
      painter.drawImage(QPointF(column * kTilePixels - left, row * kTilePixels - top) / pixelsPerPoint, image);
    }
  }
  // Tiles out of sight go here, which bounds the memory; they are rendered again when they return.
  tiles_ = std::move(inSight);
}

QImage OverlayLayer::render(const OverlayTile& tile, double pixelsPerPoint) const {
  QImage image(kTilePixels, kTilePixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  image.setDevicePixelRatio(pixelsPerPoint);
  QPainter painter(&image);
  fitPointsToSmallPixels(painter);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  for (const auto& overlay : overlays_) {
    overlay->drawTile(painter, tile);
  }
  return image;
}

}  // namespace velora::ui

/*
 * Lists the square tiles that cover a viewport, and paints and fetches from that list. Painting
 * uses only what the tile source has cached: the tile, else part of a coarser one, else a grid.
 * Fetching keeps the tiles under way in a set; loading starts when that set stops being empty and
 * ends when it is empty again. The callbacks are called unchecked, so they must be set before
 * `load`.
 */
#include "ui/map/base_layer.h"

#include <QPainter>

#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kTilePoints = 256;
constexpr int kGridLinesPerTile = 4;
// A zoom passes through levels that nobody looks at; this keeps them from being fetched.
constexpr double kLoadPauseSec = 0.15;
// Coarser than this, a stand-in for a missing tile is only a blur.
constexpr int kMaxLevelsUp = 4;

/// The level whose tiles are shown nearest to their own size.
int zoomLevel(const MapViewport& viewport) {
  // The world's width in points over a tile's gives the tiles a side: 1024 points make 4, so level
  // 2.
  const double exact = std::log2(viewport.zoomScale() * kMapWorldSize / kTilePoints);
  return std::clamp(static_cast<int>(std::lround(exact)), 0, MapTileSource::kMaxZoom);
}

double tileSide(int zoom) {
  return std::ldexp(kMapWorldSize, -zoom);
}

std::vector<MapTileId> visibleTiles(const MapViewport& viewport) {
  const int zoom = zoomLevel(viewport);
  const double side = tileSide(zoom);
  // Cut to the world, so that no index falls outside the level. A viewport wholly beside it leaves
  // an empty rectangle, and the loops then yield no tile.
  const QRectF visible = viewport.visibleMapRect() & QRectF(0, 0, kMapWorldSize, kMapWorldSize);
  std::vector<MapTileId> tiles;
  for (int y = static_cast<int>(visible.top() / side); y * side < visible.bottom(); ++y) {
    for (int x = static_cast<int>(visible.left() / side); x * side < visible.right(); ++x) {
      tiles.push_back({zoom, x, y});
    }
  }
  return tiles;
}

/// On whole points, so that neighbours meet without a seam.
QRectF frameOf(MapTileId id, const MapViewport& viewport) {
  // Neighbours round the same shared corner, so their edges agree although their sizes may differ
  // by a point.
  const auto corner = [&](int x, int y) {
    return viewport.pointForMapPoint(QPointF(x, y) * tileSide(id.zoom)).toPoint();
  };
  return {QPointF(corner(id.x, id.y)), QPointF(corner(id.x + 1, id.y + 1))};
}

/// Draws the tile or, failing that, its part of a coarser one.
bool drawImagery(QPainter& painter, MapTileId id, const QRectF& frame) {
  MapTileSource* source = MapTileSource::sharedOrNull();
  for (int up = 0; source && up <= std::min(kMaxLevelsUp, id.zoom); ++up) {
    const QImage image = source->cachedTile({id.zoom - up, id.x >> up, id.y >> up});
    if (!image.isNull()) {
      // Tile 13, 6 of level 5 found two levels up is in tile 3, 1 of level 3, cut into 4 parts a
      // side: column 13 % 4 = 1, row 6 % 4 = 2.
      const int parts = 1 << up;
      const double side = static_cast<double>(image.width()) / parts;
      painter.drawImage(frame, image, QRectF(id.x % parts * side, id.y % parts * side, side, side));
      return true;
    }
  }
  return false;
}

void drawGrid(QPainter& painter, const QRectF& frame) {
  for (int line = 0; line < kGridLinesPerTile; ++line) {
    const double offset = std::round(frame.width() * line / kGridLinesPerTile);
    painter.fillRect(QRectF(frame.left() + offset, frame.top(), 1, frame.height()), theme::kRaisedSurface);
    painter.fillRect(QRectF(frame.left(), frame.top() + offset, frame.width(), 1), theme::kRaisedSurface);
  }
}

}  // namespace

void BaseLayer::load(const MapViewport& viewport) {
  pause_.startOnce(kLoadPauseSec, [this, viewport] { fetchMissing(viewport); });
}

bool BaseLayer::draw(QPainter& painter, const MapViewport& viewport) const {
  bool drewImagery = false;
  for (const MapTileId id : visibleTiles(viewport)) {
    const QRectF frame = frameOf(id, viewport);
    if (drawImagery(painter, id, frame)) {
      drewImagery = true;
    } else {
      drawGrid(painter, frame);
    }
  }
  return drewImagery;
}

void BaseLayer::fetchMissing(const MapViewport& viewport) {
  MapTileSource* source = MapTileSource::sharedOrNull();
  const bool wasIdle = awaited_.empty();
  for (const MapTileId id : visibleTiles(viewport)) {
    // The insertion comes last, so that only missing tiles are awaited, and it fails for one
    // already under way, which is not fetched twice.
    if (source && source->cachedTile(id).isNull() && awaited_.insert(id).second) {
      source->fetch(id, lifetime_.guard([this, id](bool succeeded) { fetchEnded(id, succeeded); }));
    }
  }
  if (wasIdle && !awaited_.empty()) {
    onLoadingStarted();
  }
}

void BaseLayer::fetchEnded(MapTileId id, bool succeeded) {
  // A failed tile leaves the set too, so a later `load` asks for it again.
  awaited_.erase(id);
  anyFailed_ |= !succeeded;
  if (succeeded) {
    onTileArrived();
  }
  if (awaited_.empty()) {
    // The flag is cleared before the callback runs, so the next round starts without this one's
    // failures.
    onLoadingEnded(std::exchange(anyFailed_, false));
  }
}

}  // namespace velora::ui

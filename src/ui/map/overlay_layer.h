#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QImage>

#include "ui/map/map_overlay.h"
#include "ui/map/map_viewport.h"

namespace velora::ui {

/// A map's overlays, drawn into tiles that are kept, so that panning only copies pixels.
class OverlayLayer {
public:
  /// From the bottom to the top.
  const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return overlays_; }
  /// One that is there already moves to the top.
  void add(std::shared_ptr<MapOverlay> overlay);
  void remove(const MapOverlay* overlay);
  void forgetTiles() { tiles_.clear(); }

  void draw(QPainter& painter, const MapViewport& viewport, double pixelsPerPoint);

private:
  using Tiles = std::map<std::pair<qint64, qint64>, QImage>;

  QImage render(const OverlayTile& tile, double pixelsPerPoint) const;

  std::vector<std::shared_ptr<MapOverlay>> overlays_;
  Tiles tiles_;
  double tileMapSize_ = 0;
};

}  // namespace velora::ui

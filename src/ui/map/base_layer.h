#pragma once

#include <set>

#include "platform/timer.h"
#include "platform/tracked.h"
#include "ui/map/map_tile_source.h"
#include "ui/map/map_viewport.h"

class QPainter;

namespace velora::ui {

/// What lies under a map's overlays: the tiles that have come, over plain ground with a grid.
class BaseLayer {
public:
  std::function<void()> onLoadingStarted;
  std::function<void()> onTileArrived;
  std::function<void(bool anyFailed)> onLoadingEnded;

  /// Fetches what is missing of the viewport, once it has stopped moving for a moment.
  void load(const MapViewport& viewport);

  /// Answers whether any tile was drawn.
  bool draw(QPainter& painter, const MapViewport& viewport) const;

private:
  void fetchMissing(const MapViewport& viewport);
  void fetchEnded(MapTileId id, bool succeeded);

  std::set<MapTileId> awaited_;
  bool anyFailed_ = false;
  platform::Timer pause_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::ui

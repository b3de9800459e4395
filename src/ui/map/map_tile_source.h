#pragma once

#include <compare>
#include <functional>

#include <QImage>

#include "platform/shared.h"

namespace velora::ui {

/// At `zoom` the world is 2^zoom tiles a side.
struct MapTileId {
  int zoom;
  int x;
  int y;

  // clang-tidy 14 takes the zero that a defaulted comparison compares with for a null pointer.

  auto operator<=>(const MapTileId&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// Where maps get their imagery. While there is none they show plain ground.
class MapTileSource : public platform::Shared<MapTileSource> {
public:
  static constexpr int kMaxZoom = 19;

  virtual ~MapTileSource() = default;

  /// Null when the tile would have to be fetched.
  virtual QImage cachedTile(MapTileId id) = 0;
  /// `done` is called once, on a later turn, with whether the tile is cached now.
  virtual void fetch(MapTileId id, std::function<void(bool succeeded)> done) = 0;
  /// Whom the map must name while it shows the tiles.
  virtual QString credit() const = 0;
};

}  // namespace velora::ui

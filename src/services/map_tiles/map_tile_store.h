#pragma once

#include <list>
#include <map>

#include "net/http/http_request.h"
#include "platform/user_defaults.h"
#include "ui/map/map_tile_source.h"

namespace velora::map_tiles {

/// An address with "{z}", "{x}" and "{y}" in it, and the words that its owner wants on the map.
inline constexpr platform::DefaultsKey kMapTileURLTemplate{"mapTileURLTemplate"};
inline constexpr platform::DefaultsKey kMapTileCredit{"mapTileCredit"};

/// Raster tiles from the server in the settings, OpenStreetMap's by default, kept in memory and in the caches folder.
class MapTileStore : public ui::MapTileSource {
public:
  MapTileStore();

  QImage cachedTile(ui::MapTileId id) override;
  void fetch(ui::MapTileId id, std::function<void(bool)> done) override;
  QString credit() const override;

private:
  struct Download {
    std::unique_ptr<net::HTTPRequest> request;
    std::vector<std::function<void(bool)>> waiting;
  };

  void downloadEnded(const QString& path);

  /// By their paths, the latest used first; null for a tile that is known not to be on disk.
  std::list<std::pair<QString, QImage>> recent_;
  std::map<QString, Download> downloads_;
};

}  // namespace velora::map_tiles

/*
 * Answers from a short list of images in memory, then from files in the caches folder, and
 * downloads a tile only when fetch is called. The path of a tile's file is its key in all three
 * places: the list, the folder and the running downloads. A finished download is written to disk
 * and its old entry in memory dropped, so that the next cachedTile reads the new file.
 */
#include "services/map_tiles/map_tile_store.h"

#include <QCryptographicHash>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::map_tiles {
namespace {

using platform::UserDefaults;

// A screen's tiles and the coarser ones that stand in for them, a few times over; 16 MB at most.
constexpr size_t kTilesInMemory = 64;

QString urlTemplate() {
  return UserDefaults::standard().text(kMapTileURLTemplate);
}

// With the default template, zoom 3, x 4 and y 2 give an address that ends in 3/4/2.png.
QString urlOf(ui::MapTileId id) {
  return urlTemplate()
      .replace(u"{z}"_s, QString::number(id.zoom))
      .replace(u"{x}"_s, QString::number(id.x))
      .replace(u"{y}"_s, QString::number(id.y));
}

// The hash of the template names the folder, so tiles from different servers never mix when the
// setting changes.
QString pathOf(ui::MapTileId id) {
  const QByteArray server = QCryptographicHash::hash(urlTemplate().toUtf8(), QCryptographicHash::Md5).toHex();
  return platform::Folders::shared().caches(
      platform::stringWithFormat(u"tiles/%@/%d/%d-%d"_s, server.constData(), id.zoom, id.x, id.y));
}

}  // namespace

MapTileStore::MapTileStore() {
  UserDefaults::standard().registerDefaults({{kMapTileURLTemplate, "https://tile.openstreetmap.org/{z}/{x}/{y}.png"},
                                             {kMapTileCredit, "© OpenStreetMap contributors"}});
}

QImage MapTileStore::cachedTile(ui::MapTileId id) {
  const QString path = pathOf(id);
  const auto found = std::ranges::find_if(recent_, [&](const auto& entry) { return entry.first == path; });
  if (found != recent_.end()) {
    // Moving each hit to the front leaves the tile unused for longest at the back, where the
    // resize below cuts.
    recent_.splice(recent_.begin(), recent_, found);
  } else {
    // A missing or unreadable file gives a null image, which is remembered too, so that asking
    // again does not go back to the disk.
    const QImage image = QImage::fromData(platform::readFile(path).value_or(QByteArray()));
    recent_.emplace_front(path, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    recent_.resize(std::min(recent_.size(), kTilesInMemory));
  }
  return recent_.front().second;
}

void MapTileStore::fetch(ui::MapTileId id, std::function<void(bool)> done) {
  const QString path = pathOf(id);
  // The first call for a path creates the entry and starts the request; later ones only join the
  // waiting list, so a tile is never downloaded twice at once.
  Download& download = downloads_[path];
  download.waiting.push_back(std::move(done));
  if (download.request) {
    return;
  }
  download.request = std::make_unique<net::HTTPRequest>(urlOf(id));
  // OpenStreetMap serves only applications that name themselves.
  download.request->addRequestHeader("User-Agent", "Velora/" + platform::bundleVersion().toLatin1());
  download.request->onFinish = download.request->onFail = [this, path](net::HTTPRequest&) { downloadEnded(path); };
  download.request->startAsynchronous();
}

QString MapTileStore::credit() const {
  return UserDefaults::standard().text(kMapTileCredit);
}

void MapTileStore::downloadEnded(const QString& path) {
  // Taking the entry out first lets a callback fetch the same tile again. The local keeps the
  // request alive while its data is read.
  const Download download = std::move(downloads_.extract(path).mapped());
  const QByteArray& bytes = download.request->responseData();
  // Bytes that do not decode as an image are not stored, even if the request succeeded.
  const bool isStored =
      download.request->succeeded() && !QImage::fromData(bytes).isNull() && platform::writeFileAtomically(path, bytes);
  // This must come before the callbacks, or cachedTile would go on answering with the remembered
  // null image.
  recent_.remove_if([&](const auto& entry) { return entry.first == path; });
  for (const auto& done : download.waiting) {
    done(isStored);
  }
}

}  // namespace velora::map_tiles

/*
 * Turns playlists and songs into compact JSON and back. Both directions share the keys below, so
 * renaming one makes archives already stored unreadable or strips them of that field. QJsonObject
 * keeps its keys sorted, which makes equal input give equal bytes.
 */
#include "platform/music/music_archive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velora::platform {
namespace {

constexpr QLatin1String kId("id");
constexpr QLatin1String kName("name");
constexpr QLatin1String kFile("file");
constexpr QLatin1String kTitle("title");
constexpr QLatin1String kArtist("artist");
constexpr QLatin1String kAlbum("album");
constexpr QLatin1String kDuration("duration");

}  // namespace

QByteArray archivePlaylist(const Playlist& playlist) {
  // As text, since a JSON number cannot hold 64 bits.
  const QJsonObject object{{kId, QString::number(playlist.persistentId)}, {kName, playlist.name}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Playlist> unarchivePlaylist(const QByteArray& data) {
  const QJsonObject object = QJsonDocument::fromJson(data).object();
  bool hasId = false;
  // Broken JSON yields an empty object, whose id is an empty string that fails to parse. An id
  // stored as a JSON number fails too, while a missing name just reads as empty.
  const Playlist playlist{object[kId].toString().toULongLong(&hasId), object[kName].toString()};
  return hasId ? std::optional(playlist) : std::nullopt;
}

QByteArray archiveSongs(const Songs& songs) {
  QJsonArray array;
  for (const Song& song : songs) {
    array.append(QJsonObject{{kFile, song.file},
                             {kTitle, song.title},
                             {kArtist, song.artist},
                             {kAlbum, song.album},
                             {kDuration, song.durationSec}});
  }
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<Songs> unarchiveSongs(const QByteArray& data) {
  const QJsonDocument document = QJsonDocument::fromJson(data);
  // An empty array passes and gives an empty list, not none.
  if (!document.isArray()) {
    return std::nullopt;
  }
  Songs songs;
  const QJsonArray array = document.array();
  for (const QJsonValue item : array) {
    // One item without a file rejects the whole archive; other missing fields become empty or 0.
    if (!item[kFile].isString()) {
      return std::nullopt;
    }
    songs.push_back({item[kFile].toString(), item[kTitle].toString(), item[kArtist].toString(), item[kAlbum].toString(),
                     item[kDuration].toDouble()});
  }
  return songs;
}

}  // namespace velora::platform

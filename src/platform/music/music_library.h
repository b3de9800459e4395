#pragma once

#include <atomic>
#include <future>
#include <map>
#include <optional>

#include <QString>

#include "platform/music/song.h"
#include "platform/shared.h"

namespace velora::platform {

/// The sound files and `.m3u` playlists in the music folder and below it. Every query looks at the folder as it is
/// now, but reads the tags of a file again only when the file has changed.
class MusicLibrary : public Shared<MusicLibrary> {
public:
  /// A folder that does not exist is an empty library.
  explicit MusicLibrary(const QString& folder);
  ~MusicLibrary();

  /// Reads the tags on another thread, so that the first query of a large library does not have to.
  void readAhead();

  /// By title.
  Songs songs();
  /// By name.
  std::vector<Playlist> playlists();
  /// In the playlist's order, without entries that cannot be played; empty when the playlist is gone.
  Songs songsOf(const Playlist& playlist);

  QString pathOf(const Song& song) const;

private:
  struct KnownFile {
    qint64 size = -1;
    qint64 modifiedMs = 0;
    /// None for a file that is no song.
    std::optional<Song> song;
  };

  Songs scanSongs();
  std::optional<Song> songAt(const QString& path);
  Playlist playlistAt(const QString& path) const;
  void finishReadingAhead();

  const QString folder_;
  /// By path. It belongs to the other thread while `readingAhead_` is valid.
  std::map<QString, KnownFile> knownFiles_;
  std::atomic<bool> isClosing_ = false;
  std::future<void> readingAhead_;
};

}  // namespace velora::platform

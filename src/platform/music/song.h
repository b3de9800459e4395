#pragma once

#include <vector>

#include <QString>

namespace velora::platform {

struct Song {
  /// Relative to the music folder, so that a stored choice survives a move of the folder. It is the song's identity.
  /// A name that is not UTF-8 keeps its bytes as `fileNameFromBytes` does, which is no text to show.
  QString file;
  /// The file's name when it has no title tag, readable whatever its bytes.
  QString title;
  QString artist;
  QString album;
  double durationSec = 0;

  bool operator==(const Song& other) const { return file == other.file; }
};

using Songs = std::vector<Song>;

/// Names a playlist; `MusicLibrary::songsOf` has its songs.
struct Playlist {
  /// The same at every launch, whatever songs come and go.
  quint64 persistentId = 0;
  QString name;

  bool operator==(const Playlist&) const = default;
};

}  // namespace velora::platform

#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <QString>

namespace velora::platform {

struct MusicFile {
  /// Relative to the music folder, as `fileNameFromBytes` gives it, whatever the bytes of its name.
  QString path;
  qint64 size = 0;
  qint64 modifiedMs = 0;

  bool operator==(const MusicFile&) const = default;
};

/// The sound files and playlists below a music folder, each sorted by path.
struct MusicFolderListing {
  std::vector<MusicFile> songs;
  std::vector<MusicFile> playlists;
};

/// Looks at every entry once, whatever the depth, and follows links without going round in circles. A file reached
/// by several paths is listed once, under the first of them that goes through no link, so that adding a link never
/// changes a song's identity; else under the first through a link. Hidden entries and whatever lies too deep to be
/// opened by its path are passed over. A folder that cannot be read is an empty listing; `stop` ends the walk early.
MusicFolderListing listMusicFolder(const QString& folder, const std::atomic<bool>& stop);

/// The regular file at an absolute path, with its path relative to `folder`, as a listing names it.
std::optional<MusicFile> musicFileAt(const QString& folder, const QString& path);

}  // namespace velora::platform

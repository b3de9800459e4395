#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

#include <QString>

#include "platform/music/music_folder.h"
#include "platform/music/song.h"
#include "platform/notification_center.h"
#include "platform/shared.h"
#include "platform/work_queue.h"

namespace velora::platform {

/// Posted on the main thread at each step of `MusicLibrary::scan`, its start among them.
inline constexpr NotificationName kMusicLibraryDidChange{"MusicLibraryDidChange"};

/// How far the latest look at the music folder has come.
struct MusicScanProgress {
  /// The folder has been walked, so the known playlists are all that there are.
  bool listed = false;
  /// Every song's tags have been read too.
  bool finished = false;
  size_t songsRead = 0;
  size_t songsFound = 0;

  /// From 0 to 1.
  double fraction() const;
};

/// The sound files and `.m3u` playlists in the music folder and below it. It reads the tags of a file again only when
/// the file has changed.
class MusicLibrary : public Shared<MusicLibrary> {
public:
  /// A folder that does not exist is an empty library.
  explicit MusicLibrary(const QString& folder);
  ~MusicLibrary();

  /// Looks at the folder again on another thread, so that a screen can show the lists as they come. A look that is
  /// under way goes on, and another follows it. Main thread only, like the three below.
  void scan();
  /// What the latest looks have found so far: songs by title, playlists by name.
  const Songs& knownSongs() const { return knownSongs_; }
  const std::vector<Playlist>& knownPlaylists() const { return knownPlaylists_; }
  const MusicScanProgress& scanProgress() const { return progress_; }
  /// Whether a look has walked the whole folder, so that the known playlists are all that were there.
  bool hasListed() const { return hasListed_; }

  // Each of these looks at the folder as it is now and waits for the answer, for work that cannot go on without it,
  // such as a run's player. A screen asks for a scan instead.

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

  /// What a walk of the folder found, sorted, with the songs whose tags are known already.
  struct Look {
    std::vector<Playlist> playlists;
    Songs songs;
    std::vector<MusicFile> unread;
    /// Sound files, whether or not they turned out to be songs.
    size_t files = 0;
  };

  MusicFolderListing list() const { return listMusicFolder(folder_, isClosing_); }
  Look look();
  static std::vector<Playlist> playlistsIn(const MusicFolderListing& listing);
  /// None when the file's tags have not been read since it last changed.
  std::optional<std::optional<Song>> knownSong(const MusicFile& file);
  std::optional<Song> songAt(const MusicFile& file);
  void didLook(Look look);
  void readNextSongs();
  void didReadSongs(Songs songs, size_t count);
  void finishScan();

  const QString folder_;
  std::atomic<bool> isClosing_ = false;
  std::mutex knownFilesMutex_;
  /// By path.
  std::map<QString, KnownFile> knownFiles_;

  Songs knownSongs_;
  std::vector<Playlist> knownPlaylists_;
  MusicScanProgress progress_;
  bool hasListed_ = false;
  bool isScanning_ = false;
  bool scansAgain_ = false;
  /// Of the scan under way, the files whose tags are still to be read.
  std::vector<MusicFile> unread_;
  /// Last, so that it ends its work before anything that the work touches.
  WorkQueue scans_;
};

}  // namespace velora::platform

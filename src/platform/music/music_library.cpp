#include "platform/music/music_library.h"

#include <algorithm>
#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

#include "platform/audio/audio_file.h"
#include "platform/file_name.h"
#include "platform/music/m3u.h"

namespace velora::platform {
namespace {

// The first songs show soon; later steps grow with what is known, so that merging them in costs the main thread
// little in all, but not so far that the list and its progress stand still for long.
constexpr size_t kFewestSongsPerStep = 50;
constexpr size_t kMostSongsPerStep = 500;

int compareNames(const QString& name, const QString& other) {
  return name.toCaseFolded().localeAwareCompare(other.toCaseFolded());
}

/// By title, and songs of the same title by file, so that the order is the same however the songs came in.
bool songComesBefore(const Song& song, const Song& other) {
  const int order = compareNames(song.title, other.title);
  return order != 0 ? order < 0 : song.file < other.file;
}

/// By name; playlists of the same name keep their order by path.
void sortPlaylists(std::vector<Playlist>& playlists) {
  std::ranges::stable_sort(playlists, [](const Playlist& playlist, const Playlist& other) {
    return compareNames(playlist.name, other.name) < 0;
  });
}

/// Its id comes from the bytes of its path in the folder, which are the same at every launch.
Playlist playlistAt(const MusicFile& file) {
  const QByteArray hash = QCryptographicHash::hash(bytesOfFileName(file.path), QCryptographicHash::Sha256);
  return {qFromBigEndian<quint64>(hash.constData()), readableFileName(QFileInfo(file.path).completeBaseName())};
}

using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> identityOf(const QString& path) {
  struct stat status {};
  if (stat(bytesOfFileName(path).constData(), &status) != 0) {
    return std::nullopt;
  }
  return FileIdentity{status.st_dev, status.st_ino};
}

/// The songs that a playlist names by a path the library does not list, as through a link, found by their files.
class ListedSongs {
public:
  ListedSongs(const QString& folder, const std::vector<MusicFile>& songs) : folder_(folder), songs_(songs) {}

  const MusicFile* find(const QString& path) {
    if (!byIdentity_) {
      byIdentity_.emplace();
      for (const MusicFile& song : songs_) {
        if (const auto identity = identityOf(QDir(folder_).filePath(song.path))) {
          byIdentity_->emplace(*identity, &song);
        }
      }
    }
    const auto identity = identityOf(path);
    const auto found = identity ? byIdentity_->find(*identity) : byIdentity_->end();
    return found == byIdentity_->end() ? nullptr : found->second;
  }

private:
  const QString& folder_;
  const std::vector<MusicFile>& songs_;
  // Made at the first song that needs it: most playlists name every song as the library lists it.
  std::optional<std::map<FileIdentity, const MusicFile*>> byIdentity_;
};

}  // namespace

double MusicScanProgress::fraction() const {
  if (finished) {
    return 1;
  }
  return songsFound == 0 ? 0 : static_cast<double>(songsRead) / static_cast<double>(songsFound);
}

MusicLibrary::MusicLibrary(const QString& folder) : folder_(folder.isEmpty() ? folder : absoluteFileName(folder)) {}

MusicLibrary::~MusicLibrary() {
  isClosing_ = true;
}

void MusicLibrary::scan() {
  if (std::exchange(isScanning_, true)) {
    scansAgain_ = true;
    return;
  }
  progress_ = {};
  scans_.compute([this] { return look(); }, [this](Look look) { didLook(std::move(look)); });
  NotificationCenter::defaultCenter().post(kMusicLibraryDidChange);
}

MusicLibrary::Look MusicLibrary::look() {
  const MusicFolderListing listing = list();
  Look look{.playlists = playlistsIn(listing), .files = listing.songs.size()};
  for (const MusicFile& file : listing.songs) {
    if (const auto known = knownSong(file); !known) {
      look.unread.push_back(file);
    } else if (*known) {
      look.songs.push_back(**known);
    }
  }
  std::ranges::sort(look.songs, songComesBefore);
  return look;
}

void MusicLibrary::didLook(Look look) {
  knownPlaylists_ = std::move(look.playlists);
  hasListed_ = true;
  knownSongs_ = std::move(look.songs);
  unread_ = std::move(look.unread);
  progress_ = {.listed = true, .songsRead = look.files - unread_.size(), .songsFound = look.files};
  NotificationCenter::defaultCenter().post(kMusicLibraryDidChange);
  readNextSongs();
}

void MusicLibrary::readNextSongs() {
  if (unread_.empty() || isClosing_) {
    finishScan();
    return;
  }
  const size_t count = std::min(unread_.size(), std::clamp(knownSongs_.size(), kFewestSongsPerStep, kMostSongsPerStep));
  std::vector<MusicFile> files(unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(count));
  unread_.erase(unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(count));
  scans_.compute(
      [this, files = std::move(files)] {
        Songs songs;
        for (const MusicFile& file : files) {
          if (isClosing_) {
            break;
          }
          if (const auto song = songAt(file)) {
            songs.push_back(*song);
          }
        }
        std::ranges::sort(songs, songComesBefore);
        return songs;
      },
      [this, count](Songs songs) { didReadSongs(std::move(songs), count); });
}

void MusicLibrary::didReadSongs(Songs songs, size_t count) {
  const auto middle = static_cast<std::ptrdiff_t>(knownSongs_.size());
  knownSongs_.insert(knownSongs_.end(), songs.begin(), songs.end());
  std::inplace_merge(knownSongs_.begin(), knownSongs_.begin() + middle, knownSongs_.end(), songComesBefore);
  progress_.songsRead += count;
  NotificationCenter::defaultCenter().post(kMusicLibraryDidChange);
  readNextSongs();
}

void MusicLibrary::finishScan() {
  progress_.finished = true;
  isScanning_ = false;
  NotificationCenter::defaultCenter().post(kMusicLibraryDidChange);
  if (std::exchange(scansAgain_, false)) {
    scan();
  }
}

Songs MusicLibrary::songs() {
  Songs songs;
  for (const MusicFile& file : list().songs) {
    if (const auto song = songAt(file)) {
      songs.push_back(*song);
    }
  }
  std::ranges::sort(songs, songComesBefore);
  return songs;
}

std::vector<Playlist> MusicLibrary::playlists() {
  return playlistsIn(list());
}

Songs MusicLibrary::songsOf(const Playlist& playlist) {
  const MusicFolderListing listing = list();
  const auto found = std::ranges::find(listing.playlists, playlist, playlistAt);
  if (found == listing.playlists.end()) {
    return {};
  }
  Songs songs;
  ListedSongs listed(folder_, listing.songs);
  for (const QString& entry : readM3u(QDir(folder_).filePath(found->path))) {
    std::optional<MusicFile> song = musicFileAt(folder_, entry);
    if (!song) {
      continue;
    }
    // A song is one song by whichever path it is reached, and the library lists it under one.
    if (!std::ranges::binary_search(listing.songs, song->path, {}, &MusicFile::path)) {
      if (const MusicFile* same = listed.find(entry)) {
        song = *same;
      }
    }
    if (const auto known = songAt(*song)) {
      songs.push_back(*known);
    }
  }
  return songs;
}

QString MusicLibrary::pathOf(const Song& song) const {
  return QDir::cleanPath(QDir(folder_).filePath(song.file));
}

std::vector<Playlist> MusicLibrary::playlistsIn(const MusicFolderListing& listing) {
  std::vector<Playlist> playlists;
  std::ranges::transform(listing.playlists, std::back_inserter(playlists), playlistAt);
  sortPlaylists(playlists);
  return playlists;
}

std::optional<std::optional<Song>> MusicLibrary::knownSong(const MusicFile& file) {
  const std::scoped_lock lock(knownFilesMutex_);
  const auto known = knownFiles_.find(file.path);
  if (known == knownFiles_.end() || known->second.size != file.size || known->second.modifiedMs != file.modifiedMs) {
    return std::nullopt;
  }
  return known->second.song;
}

std::optional<Song> MusicLibrary::songAt(const MusicFile& file) {
  if (const auto known = knownSong(file)) {
    return *known;
  }
  KnownFile known{file.size, file.modifiedMs};
  if (const auto info = readAudioFile(QDir(folder_).filePath(file.path))) {
    const QString title =
        info->title.isEmpty() ? readableFileName(QFileInfo(file.path).completeBaseName()) : info->title;
    known.song = Song{file.path, title, info->artist, info->album, info->durationSec};
  }
  const std::scoped_lock lock(knownFilesMutex_);
  knownFiles_[file.path] = known;
  return known.song;
}

}  // namespace velora::platform

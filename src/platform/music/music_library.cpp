#include "platform/music/music_library.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QtEndian>

#include "platform/audio/audio_file.h"
#include "platform/music/m3u.h"

namespace velora::platform {
namespace {

constexpr QStringView kSongPatterns = u"*.mp3 *.m4a *.aac *.flac *.ogg *.oga *.opus *.wav *.aif *.aiff *.wma";
constexpr QStringView kPlaylistPatterns = u"*.m3u *.m3u8";

/// Sorted, so that songs and playlists of the same name keep their order from launch to launch.
QStringList filesBelow(const QString& folder, QStringView patterns) {
  QStringList paths;
  QDirIterator files(folder, patterns.toString().split(u' '), QDir::Files,
                     QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
  while (files.hasNext()) {
    paths.append(files.next());
  }
  paths.sort();
  return paths;
}

bool comesBefore(const QString& name, const QString& other) {
  return name.toCaseFolded().localeAwareCompare(other.toCaseFolded()) < 0;
}

}  // namespace

MusicLibrary::MusicLibrary(const QString& folder) : folder_(folder.isEmpty() ? folder : QDir(folder).absolutePath()) {}

MusicLibrary::~MusicLibrary() {
  isClosing_ = true;
  finishReadingAhead();
}

void MusicLibrary::readAhead() {
  finishReadingAhead();
  readingAhead_ = std::async(std::launch::async, [this] { scanSongs(); });
}

Songs MusicLibrary::songs() {
  finishReadingAhead();
  Songs songs = scanSongs();
  std::ranges::stable_sort(songs, comesBefore, &Song::title);
  return songs;
}

std::vector<Playlist> MusicLibrary::playlists() {
  std::vector<Playlist> playlists;
  for (const QString& path : filesBelow(folder_, kPlaylistPatterns)) {
    playlists.push_back(playlistAt(path));
  }
  std::ranges::stable_sort(playlists, comesBefore, &Playlist::name);
  return playlists;
}

Songs MusicLibrary::songsOf(const Playlist& playlist) {
  finishReadingAhead();
  const QStringList paths = filesBelow(folder_, kPlaylistPatterns);
  const auto found = std::ranges::find(paths, playlist, [this](const QString& path) { return playlistAt(path); });
  Songs songs;
  for (const QString& entry : found == paths.end() ? QStringList() : readM3u(*found)) {
    if (const auto song = songAt(entry)) {
      songs.push_back(*song);
    }
  }
  return songs;
}

QString MusicLibrary::pathOf(const Song& song) const {
  return QDir::cleanPath(QDir(folder_).filePath(song.file));
}

Songs MusicLibrary::scanSongs() {
  Songs songs;
  for (const QString& path : filesBelow(folder_, kSongPatterns)) {
    if (isClosing_) {
      break;
    }
    if (const auto song = songAt(path)) {
      songs.push_back(*song);
    }
  }
  return songs;
}

std::optional<Song> MusicLibrary::songAt(const QString& path) {
  const QFileInfo file(path);
  const qint64 modifiedMs = file.lastModified().toMSecsSinceEpoch();
  KnownFile& known = knownFiles_[path];
  if (known.size != file.size() || known.modifiedMs != modifiedMs) {
    known = {file.size(), modifiedMs};
    if (const auto info = readAudioFile(path)) {
      const QString title = info->title.isEmpty() ? file.completeBaseName() : info->title;
      known.song = Song{QDir(folder_).relativeFilePath(path), title, info->artist, info->album, info->durationSec};
    }
  }
  return known.song;
}

Playlist MusicLibrary::playlistAt(const QString& path) const {
  const QByteArray hash =
      QCryptographicHash::hash(QDir(folder_).relativeFilePath(path).toUtf8(), QCryptographicHash::Sha256);
  return {qFromBigEndian<quint64>(hash.constData()), QFileInfo(path).completeBaseName()};
}

void MusicLibrary::finishReadingAhead() {
  if (readingAhead_.valid()) {
    readingAhead_.get();
  }
}

}  // namespace velora::platform

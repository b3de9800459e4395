/*
 * Reads the stored choice of playlist and boost songs and checks the playlist against the library.
 * A stored playlist counts only while the library has it; userDefaultPlaylist asks for the full
 * list, correctUserDefaultPlaylistMode makes do with what is already known.
 */
#include "services/music/stored_music.h"

#include "model/settings/settings.h"
#include "platform/music/music_archive.h"
#include "platform/music/music_library.h"

namespace velora::music {

using platform::Playlist;
using platform::UserDefaults;

std::vector<Playlist> allPlaylists() {
  return platform::MusicLibrary::shared().playlists();
}

namespace {

bool isAmong(const Playlist& playlist, const std::vector<Playlist>& playlists) {
  // A playlist without a name never counts, even if the library lists an equal one.
  return !playlist.name.isEmpty() && std::ranges::count(playlists, playlist) > 0;
}

std::optional<Playlist> userDefaultPlaylistAmong(const std::vector<Playlist>& playlists) {
  std::optional<Playlist> playlist = playlistForData(UserDefaults::standard().value(model::kUDPlaylist).toData());
  if (playlist && isAmong(*playlist, playlists)) {
    return playlist;
  }
  // Reached when nothing is stored, when the data cannot be read and when the playlist is not in
  // the list.
  UserDefaults::standard().remove(model::kUDPlaylist);
  return std::nullopt;
}

}  // namespace

bool stillExists(const Playlist& playlist) {
  return isAmong(playlist, allPlaylists());
}

void followLibrary(platform::Observations& observations, std::function<void()> changed) {
  // Observing before the scan starts means that none of its steps is missed.
  observations.add(platform::kMusicLibraryDidChange, std::move(changed));
  platform::MusicLibrary::shared().scan();
}

QByteArray dataForPlaylist(const Playlist& playlist) {
  return platform::archivePlaylist(playlist);
}

std::optional<Playlist> playlistForData(const QByteArray& data) {
  return platform::unarchivePlaylist(data);
}

std::optional<Playlist> userDefaultPlaylist() {
  return userDefaultPlaylistAmong(allPlaylists());
}

bool correctUserDefaultPlaylistMode() {
  const platform::MusicLibrary& library = platform::MusicLibrary::shared();
  // The order matters: the last test removes the stored playlist when it finds no match, so it
  // must not run before the library has listed its folder.
  if (model::currentMusicMode() != model::VLMusicMode::Playlist || !library.hasListed() ||
      userDefaultPlaylistAmong(library.knownPlaylists())) {
    return false;
  }
  UserDefaults::standard().set(model::kUDMusicMode, static_cast<int>(model::VLMusicMode::NoMusic));
  return true;
}

platform::Songs userDefaultBoostsongs() {
  const QByteArray data = UserDefaults::standard().value(model::kUDBoostsongs).toData();
  // Data that cannot be read counts as no boost songs.
  return platform::unarchiveSongs(data).value_or(platform::Songs());
}

}  // namespace velora::music

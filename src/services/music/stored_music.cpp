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

bool stillExists(const Playlist& playlist) {
  return !playlist.name.isEmpty() && std::ranges::count(allPlaylists(), playlist) > 0;
}

QByteArray dataForPlaylist(const Playlist& playlist) {
  return platform::archivePlaylist(playlist);
}

std::optional<Playlist> playlistForData(const QByteArray& data) {
  return platform::unarchivePlaylist(data);
}

std::optional<Playlist> userDefaultPlaylist() {
  std::optional<Playlist> playlist = playlistForData(UserDefaults::standard().value(model::kUDPlaylist).toData());
  if (playlist && stillExists(*playlist)) {
    return playlist;
  }
  UserDefaults::standard().remove(model::kUDPlaylist);
  return std::nullopt;
}

void correctUserDefaultPlaylistMode() {
  if (model::currentMusicMode() == model::VLMusicMode::Playlist && !userDefaultPlaylist()) {
    UserDefaults::standard().set(model::kUDMusicMode, static_cast<int>(model::VLMusicMode::NoMusic));
  }
}

platform::Songs userDefaultBoostsongs() {
  const QByteArray data = UserDefaults::standard().value(model::kUDBoostsongs).toData();
  return platform::unarchiveSongs(data).value_or(platform::Songs());
}

}  // namespace velora::music

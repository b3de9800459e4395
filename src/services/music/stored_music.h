#pragma once

#include <optional>

#include <QByteArray>

#include "model/settings/settings_keys.h"
#include "platform/music/song.h"

namespace velora::music {

/// The setting whose row opens the boost song picker.
inline constexpr platform::DefaultsKey kBoostsongPickerKey = model::kUDBoostsongTitle;

std::vector<platform::Playlist> allPlaylists();
/// Whether the library has a playlist of this name and id.
bool stillExists(const platform::Playlist& playlist);

/// The form in which a playlist is kept under `kUDPlaylist`. Anything else reads as none.
QByteArray dataForPlaylist(const platform::Playlist& playlist);
std::optional<platform::Playlist> playlistForData(const QByteArray& data);

/// The chosen playlist. One that has left the library is forgotten.
std::optional<platform::Playlist> userDefaultPlaylist();
/// Turns the music off when it should come from a playlist and there is none.
void correctUserDefaultPlaylistMode();

/// Empty when none are chosen.
platform::Songs userDefaultBoostsongs();

}  // namespace velora::music

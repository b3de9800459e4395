#pragma once

#include <optional>

#include <QByteArray>

#include "model/settings/settings_keys.h"
#include "platform/music/song.h"
#include "platform/notification_center.h"

namespace velora::music {

/// The setting whose row opens the boost song picker.
inline constexpr platform::DefaultsKey kBoostsongPickerKey = model::kUDBoostsongTitle;

/// Looks at the folder now, and waits for it.
std::vector<platform::Playlist> allPlaylists();
/// Whether the library has a playlist of this name and id.
bool stillExists(const platform::Playlist& playlist);

/// Has the library look at its folder again on another thread, and calls `changed` at each step of that look and of
/// any later one, for as long as `observations` live. For a screen that shows what the library holds.
void followLibrary(platform::Observations& observations, std::function<void()> changed);

/// The form in which a playlist is kept under `kUDPlaylist`. Anything else reads as none.
QByteArray dataForPlaylist(const platform::Playlist& playlist);
std::optional<platform::Playlist> playlistForData(const QByteArray& data);

/// The chosen playlist. One that has left the library is forgotten.
std::optional<platform::Playlist> userDefaultPlaylist();
/// Turns the music off when it should come from a playlist and there is none. It goes by the library's latest look at
/// its folder, and waits for one that has listed the folder to the end, so that a screen never waits for the folder
/// nor forgets a playlist that is still being looked for; `followLibrary` tells when to ask again. Answers whether it
/// turned the music off.
bool correctUserDefaultPlaylistMode();

/// Empty when none are chosen.
platform::Songs userDefaultBoostsongs();

}  // namespace velora::music

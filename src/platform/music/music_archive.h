#pragma once

#include <optional>

#include <QByteArray>

#include "platform/music/song.h"

namespace velora::platform {

// The stored form of a choice of music. The same choice always gives the same bytes, so archives can be compared.
// Unarchiving answers none for anything that is not such an archive, and does not ask whether the files still exist.

QByteArray archivePlaylist(const Playlist& playlist);
std::optional<Playlist> unarchivePlaylist(const QByteArray& data);

QByteArray archiveSongs(const Songs& songs);
std::optional<Songs> unarchiveSongs(const QByteArray& data);

}  // namespace velora::platform

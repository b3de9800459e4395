#pragma once

#include "platform/music/music_library.h"
#include "ui/core/view.h"

namespace velora::screens {

/// For the foot of a list that the library fills as it looks through the music folder: a turning ring while it walks
/// the folder, then a bar that fills as it reads the songs.
ui::View* makeLibraryProgress(const platform::MusicScanProgress& progress);

}  // namespace velora::screens

#pragma once

#include <QString>

namespace velora::screens {

/// Says that the music library failed. `action` completes the sentence: "retrieving your playlists".
void showIPodErrorAlert(const QString& action);

}  // namespace velora::screens

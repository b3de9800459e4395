#pragma once

#include <optional>

#include "platform/audio/audio_file.h"

namespace velora::platform {

/// What readAudioFile answers, read with TagLib. Safe on any thread.
std::optional<AudioFileInfo> readAudioTags(const QString& path);

}  // namespace velora::platform

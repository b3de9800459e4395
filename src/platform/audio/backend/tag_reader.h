#pragma once

#include <optional>

#include "platform/audio/audio_file.h"

namespace velora::platform {

/// What readAudioFile answers, read with TagLib from the file that the system knows by these bytes. Safe on any thread.
std::optional<AudioFileInfo> readAudioTags(const QByteArray& file);

}  // namespace velora::platform

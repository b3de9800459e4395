#include "platform/audio/audio_file.h"

#include "platform/audio/audio_backend.h"

namespace velora::platform {

std::optional<AudioFileInfo> readAudioFile(const QString& path) {
  return audioBackend().readFile(path);
}

}  // namespace velora::platform

/*
 * Turns the path into the bytes of the file's name before asking the backend.
 */
#include "platform/audio/audio_file.h"

#include "platform/audio/audio_backend.h"
#include "platform/file_name.h"

namespace velora::platform {

std::optional<AudioFileInfo> readAudioFile(const QString& path) {
  return audioBackend().readFile(bytesOfFileName(path));
}

}  // namespace velora::platform

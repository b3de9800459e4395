/*
 * Reads the file's header first, so that `makeStream` runs just for files that hold sound, and
 * knows their length.
 */
#include "platform/audio/audio_output.h"

#include "platform/audio/audio_file.h"

namespace velora::platform {

std::unique_ptr<AudioStream> AudioOutput::open(const QString& path) {
  const auto info = readAudioFile(path);
  return info ? makeStream(path, info->durationSec) : nullptr;
}

}  // namespace velora::platform

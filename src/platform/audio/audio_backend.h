#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_output.h"

namespace velora::platform {

/// What needs the sound libraries: reading a sound file's header and tags, and playing it through the sound card.
/// They bring a start some tens of libraries of their own, and nothing before the first frame plays or reads a sound,
/// so they live in a module that is loaded the first time either is asked for.
class AudioBackend {
public:
  // Each file is named by the bytes that the system knows it by, which need not be UTF-8.

  /// Safe on any thread.
  virtual std::optional<AudioFileInfo> readFile(const QByteArray& file) = 0;
  virtual std::unique_ptr<AudioStream> makeSpeakerStream(const QByteArray& file, double durationSec) = 0;

protected:
  ~AudioBackend() = default;
};

/// Loads the module the first time, on whichever thread asks, and keeps it loaded.
AudioBackend& audioBackend();

}  // namespace velora::platform

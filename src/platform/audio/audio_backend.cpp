/*
 * Loads the sound module at the first call and hands out the same backend from then on.
 */
#include "platform/audio/audio_backend.h"

#include "platform/module.h"

namespace velora::platform {

// The entry point is backend/backend_module.cpp's.
constexpr Module kAudioModule{.file = "velora_audio_backend", .entry = "veloraAudioBackend"};

AudioBackend& audioBackend() {
  // Threads that come in during the first load wait for it, so it runs once.
  static AudioBackend* const loaded = loadModule<AudioBackend>(kAudioModule);
  return *loaded;
}

}  // namespace velora::platform

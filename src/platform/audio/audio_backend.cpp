#include "platform/audio/audio_backend.h"

#include "platform/module.h"

namespace velora::platform {

AudioBackend& audioBackend() {
  static AudioBackend* const loaded = loadModule<AudioBackend*()>(kAudioBackendModule, kAudioBackendEntry)();
  return *loaded;
}

}  // namespace velora::platform

/*
 * Gives the sound module its entry point, and passes calls on to the tag reader and the speaker
 * stream.
 */
#include "platform/audio/audio_backend.h"
#include "platform/audio/backend/speaker_stream.h"
#include "platform/audio/backend/tag_reader.h"

namespace velora::platform {
namespace {

class ModuleBackend : public AudioBackend {
public:
  std::optional<AudioFileInfo> readFile(const QByteArray& file) override { return readAudioTags(file); }
  std::unique_ptr<AudioStream> makeSpeakerStream(const QByteArray& file, double durationSec) override {
    // Qualified, as the member hides the free function of that name.
    return platform::makeSpeakerStream(file, durationSec);
  }
};

}  // namespace
}  // namespace velora::platform

// C linkage keeps the name plain, as it must match the entry in `kAudioModule`.
extern "C" Q_DECL_EXPORT velora::platform::AudioBackend* veloraAudioBackend() {
  static velora::platform::ModuleBackend backend;
  return &backend;
}

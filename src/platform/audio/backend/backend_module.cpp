#include "platform/audio/audio_backend.h"
#include "platform/audio/backend/speaker_stream.h"
#include "platform/audio/backend/tag_reader.h"

namespace velora::platform {
namespace {

class ModuleBackend : public AudioBackend {
public:
  std::optional<AudioFileInfo> readFile(const QString& path) override { return readAudioTags(path); }
  std::unique_ptr<AudioStream> makeSpeakerStream(const QString& path, double durationSec) override {
    return platform::makeSpeakerStream(path, durationSec);
  }
};

}  // namespace
}  // namespace velora::platform

extern "C" Q_DECL_EXPORT velora::platform::AudioBackend* veloraAudioBackend() {
  static velora::platform::ModuleBackend backend;
  return &backend;
}

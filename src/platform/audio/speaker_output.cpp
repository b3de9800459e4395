#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_output.h"
#include "platform/file_name.h"

namespace velora::platform {
namespace {

class SpeakerOutput : public AudioOutput {
  std::unique_ptr<AudioStream> makeStream(const QString& path, double durationSec) override {
    return audioBackend().makeSpeakerStream(bytesOfFileName(path), durationSec);
  }
};

}  // namespace

std::unique_ptr<AudioOutput> makeSpeakerOutput() {
  // The FFmpeg backend never reaches the end of a file on a machine without a sound card.
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) {
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
  }
  return std::make_unique<SpeakerOutput>();
}

}  // namespace velora::platform

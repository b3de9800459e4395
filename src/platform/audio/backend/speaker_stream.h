#pragma once

#include <memory>

#include "platform/audio/audio_output.h"

namespace velora::platform {

/// A stream played by Qt Multimedia through the sound card.
std::unique_ptr<AudioStream> makeSpeakerStream(const QString& path, double durationSec);

}  // namespace velora::platform

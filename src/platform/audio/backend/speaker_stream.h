#pragma once

#include <memory>

#include "platform/audio/audio_output.h"

namespace velora::platform {

/// A stream played by Qt Multimedia through the sound card, of the file that the system knows by these bytes.
std::unique_ptr<AudioStream> makeSpeakerStream(const QByteArray& file, double durationSec);

}  // namespace velora::platform

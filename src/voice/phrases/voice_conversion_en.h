#pragma once

#include "voice/phrases/voice_conversion.h"

namespace velora::voice {

/// English, which is also spoken to those whose language has no voice.
class VoiceConversion_en : public VoiceConversion {
public:
  explicit VoiceConversion_en(const RunValues& run);
};

}  // namespace velora::voice

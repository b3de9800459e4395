#pragma once

#include <memory>

#include "voice/phrases/voice_conversion.h"

namespace velora::voice {

/// The codes of the languages that have a phrase builder, English first.
QStringList voiceLanguages();

/// The builder for one of those codes, and the English one for any other. `run` must outlive it.
std::unique_ptr<VoiceConversion> makeVoiceConversion(const QString& languageCode, const RunValues& run);

}  // namespace velora::voice

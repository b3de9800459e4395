/*
 * Lists the supported voice languages and makes the phrase builder for a given code. The list and
 * the chain of cases must be kept in step: a code added to the list alone would get the English
 * builder.
 */
#include "voice/phrases/languages.h"

#include "voice/phrases/voice_conversion_de.h"
#include "voice/phrases/voice_conversion_en.h"
#include "voice/phrases/voice_conversion_es.h"
#include "voice/phrases/voice_conversion_fr.h"
#include "voice/phrases/voice_conversion_it.h"
#include "voice/phrases/voice_conversion_ja.h"
#include "voice/phrases/voice_conversion_zh_hans.h"

namespace velora::voice {

QStringList voiceLanguages() {
  return {u"en"_s, u"es"_s, u"de"_s, u"ja"_s, u"fr"_s, u"it"_s, u"zh-Hans"_s};
}

// Codes are compared exactly, so "es-MX" or "ES" gets English too. The base class keeps `run` by
// reference, so one builder follows the live values and need not be made anew as they change.
std::unique_ptr<VoiceConversion> makeVoiceConversion(const QString& languageCode, const RunValues& run) {
  if (languageCode == u"es"_s) {
    return std::make_unique<VoiceConversion_es>(run);
  }
  if (languageCode == u"de"_s) {
    return std::make_unique<VoiceConversion_de>(run);
  }
  if (languageCode == u"ja"_s) {
    return std::make_unique<VoiceConversion_ja>(run);
  }
  if (languageCode == u"fr"_s) {
    return std::make_unique<VoiceConversion_fr>(run);
  }
  if (languageCode == u"it"_s) {
    return std::make_unique<VoiceConversion_it>(run);
  }
  if (languageCode == u"zh-Hans"_s) {
    return std::make_unique<VoiceConversion_zh_hans>(run);
  }
  // "en" has no case of its own and ends here with the unknown codes, so the result is never null.
  return std::make_unique<VoiceConversion_en>(run);
}

}  // namespace velora::voice

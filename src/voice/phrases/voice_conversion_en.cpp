/*
 * Sets up English through data alone: basic number words plus "thousand", the shared unit plurals,
 * and inherited behaviour for everything else.
 */
#include "voice/phrases/voice_conversion_en.h"

namespace velora::voice {

namespace {

const Grammar& englishGrammar() {
  static const Grammar grammar{
      .numberWords = basicNumberWords().with({{"1000", "thousand"}}),
      .pluralWords = unitPluralWords(),
  };
  return grammar;
}

}  // namespace

VoiceConversion_en::VoiceConversion_en(const RunValues& run) : VoiceConversion(u"en"_s, englishGrammar(), run) {}

}  // namespace velora::voice

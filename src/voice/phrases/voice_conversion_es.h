#pragma once

#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

/// Spanish: numbers agree with their unit, and the verb of a remaining time comes first.
class VoiceConversion_es : public SuffixedConversion {
public:
  explicit VoiceConversion_es(const RunValues& run);

private:
  void applySuffix(const QString& suffix, Words& words) const override;
  Words durationProgressWords(double seconds, WorkoutProgress progress) const override;
  Words durationStatusWords() const override;

  QString remainingWord(double seconds) const;
};

}  // namespace velora::voice

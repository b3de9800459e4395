#pragma once

#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

/// Italian: the last word of a sentence has a clip of its own, with a falling voice.
class VoiceConversion_it : public SuffixedConversion {
public:
  explicit VoiceConversion_it(const RunValues& run);

private:
  void applySuffix(const QString& suffix, Words& words) const override;
  Words goalWords(const Words& amount) const override;
  Words durationProgressWords(double seconds, WorkoutProgress progress) const override;
  Words durationStatusWords() const override;
  void finishSummary(Words& words) const override;

  /// Whether a time ends in one of a unit after larger ones, as 2:01 does. A joined ending would be in the singular.
  static bool specialCaseForSeconds(double seconds);
};

}  // namespace velora::voice

#pragma once

#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

/// German: ones come before tens, and the verb closes the sentence around the amount.
class VoiceConversion_de : public SuffixedConversion {
public:
  explicit VoiceConversion_de(const RunValues& run);

private:
  void applySuffix(const QString& suffix, Words& words) const override;
  Words distanceGoalWords(double meters) const override;
  Words goalWords(const Words& amount) const override;
  Words distanceProgressWords(double meters, WorkoutProgress progress) const override;
  Words durationProgressWords(double seconds, WorkoutProgress progress) const override;
  Words distanceStatusWords() const override;
  Words durationStatusWords() const override;

  Words exceededBy(const Words& amount) const;
};

}  // namespace velora::voice

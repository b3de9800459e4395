#pragma once

#include "voice/phrases/voice_conversion.h"

namespace velora::voice {

/// Mandarin: the word of progress comes before the amount, and the unit of a pace before its time.
class VoiceConversion_zh_hans : public VoiceConversion {
public:
  explicit VoiceConversion_zh_hans(const RunValues& run);

  Words stringsForUnsignedInteger(unsigned number) const override;

private:
  Words goalWords(const Words& amount) const override;
  Words distanceProgressWords(double meters, WorkoutProgress progress) const override;
  Words durationProgressWords(double seconds, WorkoutProgress progress) const override;
  Words distanceStatusWords() const override;
  Words durationStatusWords() const override;
};

}  // namespace velora::voice

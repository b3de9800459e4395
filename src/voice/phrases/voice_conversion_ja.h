#pragma once

#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

/// Japanese: no plurals, but a number and its counter change each other's sound.
class VoiceConversion_ja : public SuffixedConversion {
public:
  explicit VoiceConversion_ja(const RunValues& run);

  Words stringsForUnsignedInteger(unsigned number) const override;

private:
  void applySuffix(const QString& suffix, Words& words) const override;
  Words distanceWords(double meters, Rounding rounding, bool useRunUnits) const override;
  Words timeUnitWords(unsigned count, const QString& unit) const override;
  Words headedPaceWords(const QString& heading, double minutes) const override;
  Words goalWords(const Words& amount) const override;
};

}  // namespace velora::voice

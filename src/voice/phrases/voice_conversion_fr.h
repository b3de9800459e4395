#pragma once

#include "voice/phrases/suffixed_conversion.h"

namespace velora::voice {

/// French: counts in twenties from 70 on, and sounds a number's last consonant only in some places.
class VoiceConversion_fr : public SuffixedConversion {
public:
  explicit VoiceConversion_fr(const RunValues& run);

private:
  void applySuffix(const QString& suffix, Words& words) const override;
  bool singularityForDistance(double spokenValue, model::VLDistanceUnits units) const override;
  Words goalWords(const Words& amount) const override;
  void finishSummary(Words& words) const override;
};

}  // namespace velora::voice

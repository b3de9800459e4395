#pragma once

#include <vector>

#include <QString>

namespace velora::voice {

/// A point of the run at which a phrase is spoken.
struct VLVoiceOverTrigger {
  /// Meters in the distance list, seconds in the time list.
  double triggerPoint = 0;
  /// Sound tokens with single spaces between them.
  QString voiceoverString;
  /// At the goal or its half, rather than at a multiple of the feedback interval.
  bool goalBased = false;

  QString description() const;
};

/// Earliest first.
using TriggerList = std::vector<VLVoiceOverTrigger>;

}  // namespace velora::voice

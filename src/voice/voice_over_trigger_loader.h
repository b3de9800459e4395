#pragma once

#include "voice/phrases/run_values.h"
#include "voice/voice_over_trigger.h"

namespace velora::voice {

/// Works out when a run's phrases are due. It has its own copy of the run's values, so it may be taken to another
/// thread while the run goes on.
class VLVoiceOverTriggerLoader {
public:
  VLVoiceOverTriggerLoader(QString languageCode, const RunValues& run);

  /// Adds the interval and goal triggers that lie ahead of the runner, and sorts both lists.
  void loadTriggersForDistance(TriggerList& distanceTriggers, TriggerList& durationTriggers) const;

  /// Both reach one interval past the goal, or past the length of a short run when there is no such goal.
  TriggerList userConfiguredIntervalForDistanceTriggers() const;
  TriggerList userConfiguredIntervalForTimeTriggers() const;
  void addGoalBasedTriggers(TriggerList& distanceTriggers, TriggerList& durationTriggers) const;

  /// Both append the trigger one interval after the list's last, and leave an empty list empty: so call them before
  /// removing the trigger that has fired.
  void loadAnotherDistanceTrigger(TriggerList& triggers) const;
  void loadAnotherDurationTrigger(TriggerList& triggers) const;

private:
  QString languageCode_;
  RunValues run_;
};

}  // namespace velora::voice

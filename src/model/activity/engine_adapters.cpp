/*
 * Connects the app's stored settings with the engine, whose recorder, monitor and calibrator can
 * each be absent and are checked before use. Nothing is cached here: each call asks the engine
 * again.
 */
#include "model/activity/engine_adapters.h"

#include "model/settings/settings.h"
#include "model/settings/settings_keys.h"
#include "platform/text.h"

namespace velora::model {

using engine::ActivityEngine;

std::shared_ptr<engine::ActivityRecording> currentRecording() {
  const engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  return recorder ? recorder->getCurrentRecording() : nullptr;
}

void ensureMonitoring() {
  constexpr double kSnapshotIntervalSec = 1;
  if (engine::ActivityMonitor* monitor = ActivityEngine::getActivityMonitor(); monitor && !monitor->isMonitoring()) {
    monitor->startMonitoringWithUpdateInterval(kSnapshotIntervalSec);
  }
}

void setRunModeFromVLDefaults() {
  const bool isIndoors = currentRunMode() == VLRunMode::Indoors;
  // Both arms are text because the option takes its value as a string.
  const engine::EngineResult result =
      ActivityEngine::setOption(engine::EngineOption::LocationMode, isIndoors ? "2" : "1");
  VELORA_ASSERT(result == engine::EngineResult::Ok,
                platform::stringWithFormat(u"setOption failed: %d"_s, static_cast<int>(result)));
}

void updateCalibratorWithVLDefaults() {
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  if (engine::Calibrator* calibrator = ActivityEngine::getCalibrator()) {
    // The cast relies on the stored gender and the engine's enum using the same numbers.
    calibrator->updateUserProfile(defaults.real(kUDHeight), defaults.integer(kUDWeight), 0,
                                  static_cast<engine::Gender>(currentGender()));
  }
  // Set even when there was no calibrator to update.
  defaults.set(kUDUserProfileEdited, true);
}

}  // namespace velora::model

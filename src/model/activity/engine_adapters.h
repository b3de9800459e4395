#pragma once

#include "engine/activity_engine.h"

namespace velora::model {

/// The recording that is running or paused. Null when there is none, and once the engine has been destroyed.
std::shared_ptr<engine::ActivityRecording> currentRecording();

/// Starts the sensors and a snapshot every second, unless they are running.
void ensureMonitoring();

/// Turns GPS off for an indoor run, and on for an outdoor one.
void setRunModeFromVLDefaults();

/// Gives the calibrator the stored height, weight and gender, and notes that the profile has been edited.
void updateCalibratorWithVLDefaults();

}  // namespace velora::model

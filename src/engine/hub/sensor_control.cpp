/*
 * Switches the host's accelerometer and location updates, and keeps the listener registered for as
 * long as the object lives. Where the system samples in the background, starting the accelerometer
 * also starts location updates. A check of the remaining background time can stop them by itself,
 * and a flag remembers this for the restart.
 */
#include "engine/hub/sensor_control.h"

namespace velora::engine {
namespace {

constexpr float kFirstBackgroundSamplingVersion = 5.0F;
// Three heartbeats: enough to stop by ourselves before the system ends the process.
constexpr double kShortBackgroundTimeSec = 15;

}  // namespace

bool samplesInBackground(const Host& host) {
  return host.device().systemVersion >= kFirstBackgroundSamplingVersion;
}

SensorControl::SensorControl(Host& host, SensorListener& listener)
    : host_(host), samplesInBackground_(samplesInBackground(host)) {
  host_.setSensorListener(&listener);
}

SensorControl::~SensorControl() {
  host_.stopUpdatingLocation();
  host_.setSensorListener(nullptr);
}

void SensorControl::startAccelerometer() {
  host_.startAccelerometerUpdates(kAccelerometerIntervalSec);
  if (samplesInBackground_) {
    startLocation();
  }
}

void SensorControl::stopAccelerometer(bool isAnythingActive) {
  host_.stopAccelerometerUpdates();
  if (samplesInBackground_) {
    stopLocation(isAnythingActive);
  }
}

void SensorControl::stopLocation(bool isAnythingActive) {
  // With background sampling, the updates must outlast their own use while anything is active,
  // since they keep the application awake.
  if (!samplesInBackground_ || !isAnythingActive) {
    host_.stopUpdatingLocation();
  }
}

void SensorControl::componentsDidChange(bool isLocationActive) {
  if (isLocationActive) {
    setDesiredAccuracy(kLocationAccuracyBest);
  } else if (samplesInBackground_) {
    // Location is wanted here only to stay awake, so a coarse accuracy will do.
    setDesiredAccuracy(kLocationAccuracyThreeKilometers);
  }
  // With the flag cleared, checkBackgroundTime() no longer restarts updates that it stopped
  // earlier.
  failsafeLocOff_ = false;
}

void SensorControl::checkBackgroundTime() {
  if (!host_.isInForeground() && host_.backgroundTimeRemainingSec() < kShortBackgroundTimeSec) {
    failsafeLocOff_ = true;
    host_.stopUpdatingLocation();
  } else if (failsafeLocOff_) {
    // Reached in the foreground, or once at least 15 s remain. Without the flag, updates that were
    // stopped on purpose would be started here.
    failsafeLocOff_ = false;
    startLocation();
  }
}

void SensorControl::setDesiredAccuracy(double meters) {
  desiredAccuracy_ = meters;
  host_.setDesiredAccuracy(meters);
}

}  // namespace velora::engine

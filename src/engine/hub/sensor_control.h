#pragma once

#include "engine/base/host.h"

namespace velora::engine {

constexpr double kAccelerometerIntervalSec = 1 / 49.5;

/// From system version 5 the accelerometer goes on in the background, for as long as location updates keep the
/// application awake.
bool samplesInBackground(const Host& host);

/// Switches the host's sensors for the hub.
class SensorControl {
public:
  SensorControl(Host& host, SensorListener& listener);
  ~SensorControl();
  SensorControl(const SensorControl&) = delete;
  SensorControl& operator=(const SensorControl&) = delete;

  void startAccelerometer();
  void stopAccelerometer(bool isAnythingActive);
  void startLocation() { host_.startUpdatingLocation(); }
  void stopLocation(bool isAnythingActive);

  /// Chooses the receiver's power mode, and takes the decision over from the failsafe.
  void componentsDidChange(bool isLocationActive);
  /// The failsafe: stops location updates when background time runs short, and restarts them afterwards.
  void checkBackgroundTime();

  void setDesiredAccuracy(double meters);
  double desiredAccuracy() const { return desiredAccuracy_; }

private:
  Host& host_;
  bool samplesInBackground_;
  bool failsafeLocOff_ = false;
  double desiredAccuracy_ = kLocationAccuracyBest;
};

}  // namespace velora::engine

/*
 * Declares the bridge through which the engine asks for time, timers, folders and device facts,
 * and through which it switches the sensors on and off. Requests go to this host's own
 * accelerometer and location manager, whose results come back through a single listener.
 */
#pragma once

#include "engine/base/host.h"
#include "platform/sensors/location_service.h"
#include "platform/sensors/motion_service.h"
#include "platform/shared.h"

namespace velora::platform {

/// Gives the engine the run loop's time, the private folders, the device and its share of the sensors.
class EngineHost : public engine::Host, public Shared<EngineHost> {
public:
  EngineHost();

  double nowUtcSec() const override;
  int localTimeOffsetSec() const override;
  std::unique_ptr<engine::Timer> startTimer(double intervalSec, engine::Timer::Mode mode,
                                            std::function<void()> callback) override;

  // The listener is not owned: whoever sets it must pass null, or another one, before it is
  // destroyed. Setting one replaces the one before, and starts no sensor by itself.
  void setSensorListener(engine::SensorListener* listener) override { listener_ = listener; }
  void startAccelerometerUpdates(double intervalSec) override;
  void stopAccelerometerUpdates() override { accelerometer_.stop(); }
  void startUpdatingLocation() override { location_.startUpdatingLocation(); }
  void stopUpdatingLocation() override { location_.stopUpdatingLocation(); }
  void setDesiredAccuracy(double meters) override { location_.setDesiredAccuracy(meters); }

  engine::HostFolders folders() const override;
  engine::DeviceFacts device() const override;
  bool isInForeground() const override;
  double backgroundTimeRemainingSec() const override;

  void writeLog(std::string_view line) override;

private:
  engine::SensorListener* listener_ = nullptr;
  Accelerometer accelerometer_;
  LocationManager location_;
};

}  // namespace velora::platform

#pragma once

#include "platform/sensors/motion_service.h"
#include "platform/timer.h"

namespace velora::screens {

/// Tells a locked phone from one that has merely lost the focus: its accelerometer falls silent.
class LockDetector {
public:
  LockDetector();

  /// Called for every spell of silence until `stop`.
  std::function<void()> onSilence;

  /// Waits on a machine without an accelerometer, whose silence means nothing, until one is found.
  void start();
  void stop();

private:
  void arm();
  void check();

  platform::Accelerometer accelerometer_;
  platform::Timer timer_;
  bool sawSample_ = false;
};

}  // namespace velora::screens

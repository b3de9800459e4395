#include "screens/run/state/lock_detector.h"

#include "ui/core/callback.h"

namespace velora::screens {
namespace {

// One late sample is no silence; four missing in a row, after those that the source hands over together, are.
constexpr int kSampleIntervalsPerCheck = 4;

}  // namespace

LockDetector::LockDetector() {
  accelerometer_.onSample = [this](const platform::AccelerationSample&) {
    sawSample_ = true;
    // The first sample of an accelerometer that was found after the start.
    if (!timer_.isActive()) {
      arm();
    }
  };
}

void LockDetector::start() {
  sawSample_ = false;
  // Without an accelerometer, one that is found later arms the detector with its first sample.
  accelerometer_.start();
  if (platform::MotionService::shared().hasSource()) {
    arm();
  }
}

void LockDetector::arm() {
  const platform::MotionService& motion = platform::MotionService::shared();
  timer_.start(kSampleIntervalsPerCheck * motion.updateIntervalSec() + motion.handoverSec(), [this] { check(); });
}

void LockDetector::stop() {
  timer_.stop();
  accelerometer_.stop();
}

void LockDetector::check() {
  if (!std::exchange(sawSample_, false)) {
    ui::notify(onSilence);
  }
}

}  // namespace velora::screens

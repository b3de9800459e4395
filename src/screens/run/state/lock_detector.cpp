#include "screens/run/state/lock_detector.h"

#include "ui/core/callback.h"

namespace velora::screens {
namespace {

// One late sample is no silence; four missing in a row, after those that the source hands over together, are.
constexpr int kSampleIntervalsPerCheck = 4;

}  // namespace

LockDetector::LockDetector() {
  accelerometer_.onSample = [this](const platform::AccelerationSample&) { sawSample_ = true; };
}

void LockDetector::start() {
  const platform::MotionService& motion = platform::MotionService::shared();
  if (motion.hasSource()) {
    sawSample_ = false;
    accelerometer_.start();
    timer_.start(kSampleIntervalsPerCheck * motion.updateIntervalSec() + motion.handoverSec(), [this] { check(); });
  }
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

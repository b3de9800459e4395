#include "engine/hub/step_wrapper.h"

#include <algorithm>
#include <utility>

namespace velora::engine {
namespace {

constexpr double kSpeedWindowMs = 15'000;
// The window at five steps a second.
constexpr std::size_t kMaxSteps = 75;

// Long enough for a runner who only stumbled to be counted in again.
constexpr double kShortestIdleWaitSec = 5.5;
// An engine that is still counting by now has found the steps again.
constexpr double kLongestIdleWaitSec = 8;

}  // namespace

StepWrapper::StepWrapper(std::function<bool()> maybeStillStepping, SteppingStateHandler onSteppingState)
    : maybeStillStepping_(std::move(maybeStillStepping)), onSteppingState_(std::move(onSteppingState)) {}

void StepWrapper::stepMeasurement(const StepMeasurement& step) {
  idleSinceUtcSec_.reset();
  if (!std::exchange(isStepping_, true)) {
    // A step's period is only known from the step before it, so the movement began two periods ago.
    const std::uint32_t twoPeriodsMs = step.stepPeriodUs / 500;
    onSteppingState_(true, step.relTimeMs - std::min(step.relTimeMs, twoPeriodsMs));
  }
  const double metersPerSec = step.stepPeriodUs > 0 ? step.cmPerStep * 0.01 / (step.stepPeriodUs * 1e-6) : 0;
  steps_.push_front({static_cast<double>(step.relTimeMs), metersPerSec});
  if (steps_.size() > kMaxSteps) {
    steps_.pop_back();
  }
}

void StepWrapper::stepNotification(StepNotification notification) {
  if (notification == StepNotification::LeftStepMode && isStepping_ && !idleSinceUtcSec_) {
    idleSinceUtcSec_ = timeUtcSec_;
  }
}

void StepWrapper::updateTime(double utcSec) {
  timeUtcSec_ = utcSec;
  if (!idleSinceUtcSec_) {
    return;
  }
  const double waitedSec = utcSec - *idleSinceUtcSec_;
  const bool hasStopped = waitedSec > kShortestIdleWaitSec && !maybeStillStepping_();
  if (hasStopped || waitedSec > kLongestIdleWaitSec) {
    idleSinceUtcSec_.reset();
  }
  if (hasStopped) {
    isStepping_ = false;
    steps_.clear();
    onSteppingState_(false, 0);
  }
}

double StepWrapper::speedAverage() const {
  double sum = 0;
  int count = 0;
  for (const Step& step : steps_) {
    if (steps_.front().relTimeMs - step.relTimeMs > kSpeedWindowMs) {
      break;
    }
    sum += step.metersPerSec;
    ++count;
  }
  return count > 0 ? sum / count : 0;
}

}  // namespace velora::engine

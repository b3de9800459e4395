/*
 * Keeps one weighted mean speed, fed by track points through push and by steps through
 * stepMeasurement. The step speed enters only as a heavy first sample, when stepping begins or a
 * point finds the mean at 0, and later track speeds gradually outweigh it. Step samples and state
 * changes are stamped with the time last given to updateTime, so that has to be kept current.
 */
#include "engine/location/location_speed.h"

#include <algorithm>

#include "engine/location/location_point.h"

namespace velora::engine {
namespace {

// The step speed counts for as much as some twenty seconds of track.
constexpr double kStepSpeedWeight = 6;

// Walking turns into running at about this step time. The margin and the dwell keep the state from flapping there.
constexpr double kGaitBoundaryMs = 420;
constexpr double kGaitMarginMs = 20;
constexpr double kGaitDwellSec = 10;

}  // namespace

void LocationSpeed::push(const LocationPoint& point) {
  // The point's own speed is dropped in this case: the step speed alone restarts the mean.
  if (speedStep_ != 0 && (speedStepAtLastLoc_ == 0 || speedLoc_ == 0)) {
    restartFromStepSpeed(point.utcSec);
  } else {
    speeds_.add(point.speedRaw, point.utcSec, 1);
    speedLoc_ = speeds_.mean();
  }
  speedStepAtLastLoc_ = speedStep_;
}

void LocationSpeed::stepMeasurement(int speedCmSec, int stepTimeUs) {
  speedStep_ = speedCmSec * 0.01;
  stepTimesMs_.add(stepTimeUs * 0.001);
  const double stepTimeMs = stepTimesMs_.mean();
  const bool mayChange = timeUtc_ - stateEnterTime_ > kGaitDwellSec;

  if (state_ == State::NotStepping) {
    enter(stepTimeMs > kGaitBoundaryMs ? State::LongStepTime : State::ShortStepTime);
    restartFromStepSpeed(timeUtc_);
  } else if (mayChange && state_ == State::LongStepTime && stepTimeMs < kGaitBoundaryMs - kGaitMarginMs) {
    // Because of the margin a mean of 410 ms changes nothing: it takes less than 400 to get here
    // and more than 440 to go back.
    enter(State::ShortStepTime);
  } else if (mayChange && state_ == State::ShortStepTime && stepTimeMs > kGaitBoundaryMs + kGaitMarginMs) {
    enter(State::LongStepTime);
  }
}

void LocationSpeed::steppingState(bool isStepping) {
  // The start needs no action, as the first stepMeasurement leaves NotStepping by itself.
  if (isStepping) {
    return;
  }
  setSpeed(0);
  speedStep_ = 0;
  speedStepAtLastLoc_ = 0;
  stepTimesMs_.fill(0);
  enter(State::NotStepping);
}

void LocationSpeed::setSpeed(double metersPerSec) {
  speeds_.reset();
  speedLoc_ = std::max(0.0, metersPerSec);
  if (metersPerSec > 0) {
    speeds_.add(metersPerSec, timeUtc_, 1);
  }
}

void LocationSpeed::enter(State state) {
  state_ = state;
  stateEnterTime_ = timeUtc_;
}

void LocationSpeed::restartFromStepSpeed(double utcSec) {
  speeds_.reset();
  speeds_.add(speedStep_, utcSec, kStepSpeedWeight);
  speedLoc_ = speeds_.mean();
}

}  // namespace velora::engine

/*
 * Holds a state of rest or motion with hysteresis: a low speed ends motion, but only distance from
 * the place of the stop ends rest. Speeds and fixes come through separate overloads of push. A fix
 * cranks the state itself, while a speed is just stored for the next crank. Before the first fix
 * there is no position to judge by, so a speed then sets the state directly.
 */
#include "engine/location/user_context.h"

#include "engine/location/location_calculator.h"
#include "engine/location/location_parameters.h"

namespace velora::engine {
namespace {

// One odd fix must not flip the state straight back.
constexpr double kHoldSec = 3;

// The position of someone standing wanders by less than this.
constexpr double kLeftStopOnFootMeters = 15;
constexpr double kLeftStopMeters = 30;

}  // namespace

void UserContext::push(double metersPerSec, double utcSec) {
  if (!latestFix_) {
    state_ = metersPerSec > parameters_->active().speedZeroMax ? State::Moving : State::Stopped;
    return;
  }
  timeUtc_ = utcSec;
  speed_ = metersPerSec;
}

void UserContext::push(const LocationRaw& fix) {
  timeUtc_ = fix.utcSec;
  if (!latestFix_) {
    stopFix_ = fix;
    stateEnterTime_ = fix.utcSec;
  }
  latestFix_ = fix;
  crank();
}

void UserContext::crank() {
  if (!latestFix_ || timeUtc_ - stateEnterTime_ < kHoldSec) {
    return;
  }
  const State next = nextState();
  if (next == state_) {
    return;
  }
  state_ = next;
  stateEnterTime_ = timeUtc_;
  if (isStopped()) {
    // Leaving this stop is measured from here, so the anchor must move at each new stop.
    stopFix_ = *latestFix_;
  }
}

UserContext::State UserContext::nextState() const {
  if (isStopped()) {
    const double limit = parameters_->isOnFoot() ? kLeftStopOnFootMeters : kLeftStopMeters;
    return LocationCalculator::distanceMetersApprox(stopFix_, *latestFix_) > limit ? State::Moving : State::Stopped;
  }
  const bool hasHalted =
      state_ == State::Moving && speed_ <= parameters_->active().speedZeroMax && timeUtc_ - stateEnterTime_ > kHoldSec;
  // Pedestrian ends up as Moving whatever the speed, since only Moving can halt.
  return hasHalted ? State::Stopped : State::Moving;
}

}  // namespace velora::engine

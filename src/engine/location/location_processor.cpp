/*
 * Turns fixes, steps and clock ticks into track points, guided by a signal state that moves
 * between Idle, Acquiring, Active and NoSignal. A GPS fix updates the signal, then must pass
 * admission, analysis and rate control before the handler for the current state sees it; a coarse
 * fix goes almost straight to the track. Ticks detect a standing user and a fading signal. The
 * private setState closes the track when an active signal goes and restarts phase_, against which
 * the next change is measured.
 */
#include "engine/location/location_processor.h"

#include "engine/location/fix_checks.h"
#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

// A fix this old was kept from an earlier session, or overtaken.
constexpr double kOutOfOrderSec = 1;
// A fix this soon after the last is a correction of it, not a movement.
constexpr double kBurstSec = 0.3;

// After a loss the receiver must prove itself for longer than at the start.
constexpr double kRecoverySec = 5;
constexpr int kRecoveryFixes = 4;
constexpr double kAcquiringSec = 1.5;
constexpr int kAcquiringFixes = 3;

// Without progress for this long the user is standing, whatever the speed says.
constexpr double kTimeoutSec = 30;
constexpr double kLostSignalLevel = 0.1;

// Beyond these a coarse fix is a guess from a single mast, or out of date.
constexpr double kWorstCoarseAccuracyMeters = 300;
constexpr double kOldestCoarseFixSec = 7;

}  // namespace

LocationProcessor::LocationProcessor(LocationPositioningMode mode) : status_(mode) {
  // Hands the signal its accuracy and gap limits before the first fix arrives.
  relaxConstraints(false);
}

void LocationProcessor::push(const LocationRaw& fix) {
  const std::optional<LocationRaw> sane = sanitizeFix(fix);
  if (!sane) {
    return;
  }
  if (status_.isGps()) {
    pushGps(*sane);
  } else {
    pushWPS(*sane);
  }
}

void LocationProcessor::updateTime(double utcSec) {
  latestTime_ = utcSec;
  track_.updateTime(utcSec);
  locationSpeed_.updateTime(utcSec);
  if (!status_.isGps() || !(isActive() || state() == LocationState::Acquiring)) {
    return;
  }
  // With the last spaced point at 100 s, a tick at 130 s does nothing and one at 131 s writes the
  // point. The check on the last point keeps later ticks from repeating it.
  if (isActive() && utcSec - analyzer_.spacedPoint().utcSec > kTimeoutSec && !writer_.last().isTimeoutPoint) {
    locationSpeed_.setSpeed(0);
    writer_.forcePoint(utcSec, LocationType::Stationary, std::nullopt, /*isTimeout=*/true);
  }
  // The signal's own level: the one shown has a floor while active, and would never admit to an outage.
  status_.signal().updateTime(utcSec);
  if (status_.signal().getSignalLevel() < kLostSignalLevel) {
    setState(LocationState::NoSignal);
  }
}

void LocationProcessor::stepMeasurement(int speedCmSec, int stepTimeUs) {
  track_.countStep();
  // Taken before the measurement, because only a change of gait produces a point, not every step.
  const LocationSpeed::State gaitBefore = locationSpeed_.state();
  locationSpeed_.stepMeasurement(speedCmSec, stepTimeUs);
  if (locationSpeed_.state() == gaitBefore || !isActive()) {
    return;
  }
  // On foot the step speed goes into the anchor, 140 cm/s as 1.4 m/s. In other modes the point
  // keeps the type of the last one and no speed is passed.
  if (parameters_.isOnFoot()) {
    writer_.forcePoint(latestTime_, LocationType::Anchor, speedCmSec * 0.01);
  } else {
    writer_.forcePoint(latestTime_, writer_.last().location.type, std::nullopt);
  }
}

void LocationProcessor::steppingState(bool isStepping) {
  if (!isStepping) {
    track_.stopStepping();
    if (isActive()) {
      track_.stopUnlessMoving(latestTime_);
    }
  }
  locationSpeed_.steppingState(isStepping);
}

void LocationProcessor::forceHighResOutput(double utcSec) {
  if (isActive()) {
    track_.forceHighResOutput(utcSec);
  }
}

void LocationProcessor::setState(LocationState state) {
  // The closing point has to be written before the reset below clears the track. It is dated by
  // the last fix, since ticks may have moved latestTime_ on.
  if (isActive() && state == LocationState::NoSignal) {
    status_.markSignalLost();
    writer_.forcePoint(lastFixTime_, LocationType::Stationary, std::nullopt);
  }
  status_.setState(state);
  if (state == LocationState::NoSignal) {
    reset();
  }
  // Comes last because reset clears phase_ as well.
  phase_ = {.startUtcSec = lastFixTime_};
}

void LocationProcessor::setUserMode(LocationUserMode mode) {
  parameters_.setUserMode(mode);
  if (parameters_.active().elevationIsFlat) {
    writer_.forgetFrozenAltitude();
  }
}

void LocationProcessor::setPositioningMode(LocationPositioningMode mode) {
  if (mode != getPositioningMode()) {
    status_.setPositioningMode(mode);
    // Going to Idle neither writes a closing point nor resets anything, hence the separate call to
    // reset.
    setState(LocationState::Idle);
    reset();
  }
}

void LocationProcessor::relaxConstraints(bool relax) {
  // Must come first, as widened reads this flag: relaxed, a limit of 200 m becomes 600 m and a gap
  // of 2 s becomes 6 s.
  parameters_.relaxConstraints(relax);
  status_.signal().setAccLimits(parameters_.widened(parameters_.active().gpsAccuracyHorizMax));
  status_.signal().setInterSampleThresholdSecs(parameters_.widened(parameters_.active().gpsInterSampleDRMin));
}

// Leaves latestTime_ and lastFixTime_ alone; setState still dates the new phase by lastFixTime_
// after calling this.
void LocationProcessor::reset() {
  track_.reset();
  analyzer_.reset();
  status_.setNoisySpeed(false);
  lastAcceptedTime_.reset();
  phase_ = {};
}

double LocationProcessor::distanceMeters(const LocationData& from, const LocationData& to) {
  return LocationCalculator::distanceMeters(toLocationRaw(from), toLocationRaw(to));
}

void LocationProcessor::pushGps(const LocationRaw& fix) {
  if (fix.utcSec <= 0) {
    setState(LocationState::Idle);
    reset();
    return;
  }
  // Compared before latestTime_ is overwritten. With the clock at 101 s, a fix from 100.5 s is in
  // order and one from 100 s is not.
  const bool isInOrder = latestTime_ - fix.utcSec < kOutOfOrderSec;
  latestTime_ = fix.utcSec;
  lastFixTime_ = fix.utcSec;
  // The signal also sees fixes that are refused below, so the average gap that admit reads
  // includes this one.
  status_.signal().push(fix);
  updateSignalStatus();
  if (!admit(fix, isInOrder)) {
    return;
  }
  // Runs before rate control, which needs the time step measured here; fixes dropped there still
  // shape the analysis.
  analyze(fix);
  if (!passesRateControl(fix)) {
    return;
  }
  if (state() == LocationState::NoSignal) {
    awaitSignal(fix);
  } else if (state() == LocationState::Acquiring) {
    acquire(fix);
  } else {
    // A fix does not get here in Idle, because admit turns it away.
    follow(fix);
  }
}

void LocationProcessor::pushWPS(const LocationRaw& fix) {
  // Sets the status directly, even for a fix refused below, without the closing point or phase
  // restart of the member setState.
  status_.setState(LocationState::Active);
  if (fix.horizAccuracyMeters > kWorstCoarseAccuracyMeters && fix.vertAccuracyMeters < 0) {
    return;
  }
  lastFixTime_ = fix.utcSec;
  // With the clock at 100 s, a fix from 93 s still counts and one from 92 s does not.
  if (latestTime_ - fix.utcSec <= kOldestCoarseFixSec) {
    track_.pushWPS(fix);
  }
}

/// Answers whether the fix deserves a closer look, changing the state where the fix alone settles it.
bool LocationProcessor::admit(const LocationRaw& fix, bool isInOrder) {
  const bool isGood = isGoodFix(fix, parameters_);
  if (state() == LocationState::Acquiring || isActive()) {
    // Keeping an active signal takes only a usable fix, while acquiring demands a good one, so
    // accuracy hovering near the limit does not end the track at once.
    const bool isAccurate = isActive() ? isUsableFix(fix, parameters_) : isGood;
    if (!isAccurate) {
      setState(LocationState::NoSignal);
    }
    return isAccurate;
  }

  const bool isPromising = isGood && isInOrder && (fix.speed >= 0 || parameters_.isRelaxed()) &&
                           status_.signal().getInterSampleTimeAverage() <=
                               parameters_.widened(parameters_.active().gpsInterSampleAcquiringEntry);
  if (state() == LocationState::Idle) {
    if (isPromising) {
      setState(LocationState::Acquiring);
    }
    // Even the fix that starts acquiring stops here; analysis begins with the next one.
    return false;
  }
  if (!isPromising) {
    // One poor fix starts the recovery over, so the wait must be filled by an unbroken run of
    // promising fixes.
    phase_ = {.startUtcSec = fix.utcSec};
  }
  return isPromising;
}

void LocationProcessor::analyze(const LocationRaw& fix) {
  if (analyzer_.analyze(fix)) {
    locationSpeed_.push(analyzer_.spacedPoint());
  }
  status_.setNoisySpeed(analyzer_.isInNoisySpeedZone());
}

bool LocationProcessor::passesRateControl(const LocationRaw& fix) {
  const double sinceLastFix = analyzer_.latestPoint().dt;
  // A step of 0 passes, since it is also what a first fix has, with nothing before it.
  if (sinceLastFix != 0 && sinceLastFix < kBurstSec) {
    return false;
  }
  // Measured from the last accepted fix, so refused ones do not postpone the next. With fixes one
  // second apart, a limit of 0.64 s admits each and one of 5 s every fifth.
  if (lastAcceptedTime_ && fix.utcSec - *lastAcceptedTime_ < parameters_.active().rateControlInterSampleInput) {
    return false;
  }
  lastAcceptedTime_ = fix.utcSec;
  return true;
}

void LocationProcessor::awaitSignal(const LocationRaw& fix) {
  ++phase_.fixes;
  if (phase_.hasLasted(kRecoverySec, kRecoveryFixes, fix.utcSec) && isPlausibleToAcquire(analyzer_, parameters_)) {
    setState(LocationState::Acquiring);
  }
}

void LocationProcessor::acquire(const LocationRaw& fix) {
  if (!isPlausibleToAcquire(analyzer_, parameters_)) {
    // A single implausible movement sends the signal back to the longer recovery wait.
    setState(LocationState::NoSignal);
    return;
  }
  ++phase_.fixes;
  const bool isFrequent = status_.signal().getInterSampleTimeAverage() <
                          parameters_.widened(parameters_.active().gpsInterSampleActiveEntry);
  if (phase_.hasLasted(kAcquiringSec, kAcquiringFixes, fix.utcSec) && isFrequent) {
    setState(LocationState::Active);
    // This fix only marks the start; preProcess sees the accepted fixes that follow.
    track_.setFirstActivePoint(fix);
  }
}

void LocationProcessor::follow(const LocationRaw& fix) {
  if (isPlausibleToKeep(analyzer_, parameters_)) {
    track_.preProcess(fix);
  } else {
    setState(LocationState::NoSignal);
  }
}

}  // namespace velora::engine

/*
 * Steps, stepping changes and location points come in, are added to running totals, and leave
 * through one notification that tells the delegate what was added since the last. The last trusted
 * point divides the work: steps after it are held, or counted and remembered, until the next
 * trusted point measures the way between. That point then replaces the old one and clears the
 * remembered steps, so that a stretch is not counted twice. The speed is worked out anew for each
 * notification. Steps and points are dropped unless the processor is running and their own source
 * is enabled.
 */
#include "engine/hub/hybrid_processor.h"

#include <algorithm>
#include <utility>

#include "engine/base/host.h"
#include "engine/location/location_processor.h"
#include "engine/location/saturate.h"

namespace velora::engine {
namespace {

// Below a mile an hour, a speed is noise.
constexpr double kSlowestSpeedMetersPerSec = 0.44;
// The GPS speed is an average, which takes this long to mean something.
constexpr double kGpsSettlingSec = 25;
// The step detectors need about this long to count themselves in.
constexpr double kAccelSettlingSec = 8;
// A walker's stride follows the cadence and a runner's does not. Between the two periods the choice stays as it was.
constexpr std::uint32_t kWalkingPeriodMs = 551;
constexpr std::uint32_t kRunningPeriodMs = 489;

bool isTrusted(const LocationData& point) {
  return (point.statusFlags & LocationStatus::kPositioningModeMask) != 0 &&
         (point.statusFlags & LocationStatus::kSignalLost) == 0;
}

void setFlag(std::uint32_t& flags, std::uint32_t flag, bool isSet) {
  flags = isSet ? flags | flag : flags & ~flag;
}

// What is not subtracted here, such as the time, the speed and the flags, goes out as it stands.
HybridData incrementSince(const HybridData& before, HybridData now) {
  now.distanceMeters -= before.distanceMeters;
  now.locationDistanceMeters -= before.locationDistanceMeters;
  now.activeLocationTimeSec -= before.activeLocationTimeSec;
  now.locationCount -= before.locationCount;
  now.signalLossCount -= before.signalLossCount;
  now.calories -= before.calories;
  return now;
}

}  // namespace

void HybridProcessor::start() {
  // A state restored by setState may already be running, and clearing the run here would lose the
  // point it is to bridge from.
  if (!std::exchange(state_.running, true)) {
    run_ = {};
    recentSteps_.clear();
  }
}

void HybridProcessor::setState(const HybridProcessorState& state) {
  state_ = state;
  run_.trustedPoint.reset();
  if (state.unresolvedLocationData.statusFlags != 0) {
    run_.trustedPoint = state.unresolvedLocationData;
    // Steps from before the restart live only in the state, so this makes measureTo subtract the
    // state's sum and not the run's.
    bridgeLastGap_ = true;
    state_.running = true;
  }
}

void HybridProcessor::setAccelerometricsEnabled(bool enabled, bool shuttingDown) {
  const bool wasEnabled = std::exchange(state_.activeMotion, enabled);
  if (wasEnabled && !enabled && !shuttingDown) {
    recentSteps_.clear();
    run_.stepsSinceTrustedPoint = {};
  }
}

void HybridProcessor::setLocationEnabled(bool enabled, bool shuttingDown) {
  const bool wasEnabled = std::exchange(state_.activeLocation, enabled);
  if (wasEnabled && !enabled && !shuttingDown) {
    // This must come before trust is withdrawn, since held steps are released only while GPS still
    // counts as trusted. On shutdown the whole block is skipped, which leaves the unresolved point
    // and steps in the state to be carried over.
    resolveUsingAccel();
    forgetTrustedPoint();
    run_.forceStepResolution = false;
    run_.isGpsTrusted = false;
    run_.useGpsSpeed = false;
    run_.gpsUptimeSec = 0;
  }
}

void HybridProcessor::pushStep(const StepData& step) {
  if (!state_.running || !state_.activeMotion) {
    return;
  }
  const Amount amount{step.distanceCm * 0.01, step.calories};
  const double durationSec = step.activeTimeMs * 0.001;
  state_.unresolvedStepDistance += amount.meters;
  state_.unresolvedStepCalories += amount.calories;
  run_.stepsSinceTrustedPoint.meters += amount.meters;
  run_.stepsSinceTrustedPoint.calories += amount.calories;
  run_.stepMeters += amount.meters;
  ++run_.stepCount;
  recentSteps_.push(step.baseTimeUtcSec, durationSec > 0 ? amount.meters / durationSec : 0);

  // Under trusted GPS the step is only held. In a gap it counts now but stays remembered, so that
  // the next trusted point can subtract it. With no point to measure from, or after a forced
  // resolution, it counts and nothing needs remembering.
  const bool gpsWillMeasure = run_.trustedPoint && state_.activeLocation && !run_.forceStepResolution;
  if (gpsWillMeasure && run_.isGpsTrusted) {
    return;
  }
  if (!gpsWillMeasure) {
    run_.stepsSinceTrustedPoint = {};
  }
  add(amount);
  postDataUpdateNotification(step.baseTimeUtcSec - durationSec);
}

void HybridProcessor::pushSteppingState(bool isStepping, double detectionTimeUtcSec) {
  setFlag(run_.totals.statusFlags, HybridStatus::kNotStepping, !isStepping);
  if (!isStepping) {
    recentSteps_.clear();
    postDataUpdateNotification(detectionTimeUtcSec);
  } else if (run_.notifiedTotals.speedMetersPerSec == 0) {
    run_.totals.statusFlags |= HybridStatus::kStartedMoving;
    postDataUpdateNotification(detectionTimeUtcSec);
  }
}

void HybridProcessor::pushLocation(const LocationData& point) {
  if (!state_.running || !state_.activeLocation) {
    return;
  }
  if (isTrusted(point)) {
    pushTrustedPoint(point);
  } else if (run_.isGpsTrusted) {
    loseGps();
  }
}

void HybridProcessor::loseGps() {
  run_.isGpsTrusted = false;
  run_.gpsUptimeSec = 0;
  ++run_.totals.signalLossCount;
  // The steps stay on the books: the end of the gap must know how much of it has been counted.
  add(run_.stepsSinceTrustedPoint);
  postDataUpdateNotification();
}

void HybridProcessor::pushTrustedPoint(const LocationData& point) {
  // Fixed before the fields below change. A forced resolution has already let the steps since the
  // old point count, so measuring from that point would count the same way again.
  const bool isMeasured = run_.trustedPoint && !run_.forceStepResolution;
  const bool shouldNotify = isMeasured || !run_.isGpsTrusted || point.isTimeoutPoint;
  const double elapsedSec = isMeasured ? point.baseTimeUtcSec - run_.trustedPoint->baseTimeUtcSec : 0;
  const Amount amount = isMeasured ? measureTo(point) : Amount{};
  if (isMeasured && run_.isGpsTrusted) {
    run_.totals.activeLocationTimeSec += elapsedSec;
    // Time that follows a point without speed is left out, so standing still does not help the GPS
    // average to settle.
    run_.gpsUptimeSec += run_.trustedPoint->speedGPSCMSec != 0 ? elapsedSec : 0;
  }
  if (point.isTimeoutPoint) {
    run_.gpsUptimeSec = 0;
  }

  run_.trustedPoint = point;
  // The first point after a restart gets the mean speed of what the gap added: 30 m in 10 s gives
  // 300 cm/s.
  if (std::exchange(bridgeLastGap_, false) && elapsedSec != 0) {
    run_.trustedPoint->speedGPSCMSec = saturateToUnsigned(amount.meters / elapsedSec * 100);
  }
  run_.stepsSinceTrustedPoint = {};
  run_.forceStepResolution = false;
  run_.isGpsTrusted = true;
  state_.unresolvedLocationData = point;
  state_.unresolvedStepDistance = 0;
  state_.unresolvedStepCalories = 0;

  add(amount);
  ++run_.totals.locationCount;
  if (shouldNotify) {
    postDataUpdateNotification(point.baseTimeUtcSec);
  }
}

/// What the way from the last trusted point to this one adds to the totals.
HybridProcessor::Amount HybridProcessor::measureTo(const LocationData& point) {
  const Amount gps{LocationProcessor::distanceMeters(*run_.trustedPoint, point),
                   delegate_.getCalories(*run_.trustedPoint, point)};
  run_.totals.locationDistanceMeters += gps.meters;
  Amount counted;
  if (!run_.isGpsTrusted) {
    counted = bridgeLastGap_ ? Amount{state_.unresolvedStepDistance, state_.unresolvedStepCalories}
                             : run_.stepsSinceTrustedPoint;
  }
  // If steps counted 80 m of the gap and the line is 100 m, 20 m are added. A line of 70 m adds
  // nothing, as distance already counted is not taken back. Calories are unsigned, and the minimum
  // keeps the subtraction from wrapping below zero.
  if (gps.meters > counted.meters) {
    return {gps.meters - counted.meters, gps.calories - std::min(gps.calories, counted.calories)};
  }
  return {};
}

void HybridProcessor::resolveUsingAccel() {
  run_.forceStepResolution = true;
  run_.totals.statusFlags |= HybridStatus::kStepResolutionForced;
  if (bridgeLastGap_) {
    forgetTrustedPoint();
  }
  // Without trust the steps were counted as they came or when the signal went, so only held ones
  // are added here. The exchange empties them, which keeps them from counting again.
  if (run_.isGpsTrusted) {
    add(std::exchange(run_.stepsSinceTrustedPoint, {}));
    postDataUpdateNotification();
  }
}

void HybridProcessor::forgetTrustedPoint() {
  bridgeLastGap_ = false;
  run_.trustedPoint.reset();
  state_.unresolvedLocationData = {};
  state_.unresolvedStepDistance = 0;
  state_.unresolvedStepCalories = 0;
}

// Not a mere query: it may switch the speed source and raise a reason flag that goes out with the
// next notification.
double HybridProcessor::calculateSpeed() {
  if (!state_.activeMotion && !state_.activeLocation && !state_.running) {
    return 0;
  }
  // A stop during a gap would otherwise leave the old GPS speed standing until the next trusted
  // point.
  if (run_.trustedPoint && !run_.isGpsTrusted && (run_.totals.statusFlags & HybridStatus::kNotStepping)) {
    run_.trustedPoint->speedGPSCMSec = 0;
  }
  const InstantSpeed steps = calculateInstantAccelSpeed();
  chooseSpeedSource(steps);
  const double speed = run_.useGpsSpeed ? getGPSSpeed() : steps.metersPerSec;
  return speed < kSlowestSpeedMetersPerSec ? 0 : speed;
}

// The order matters, as a source that is missing or still settling decides before the cadence
// does. At 100 steps a minute the period is 600 ms and the steps give the speed, at 160 it is 375
// ms and GPS does, and at 120, or 500 ms, the last choice stands.
void HybridProcessor::chooseSpeedSource(const InstantSpeed& steps) {
  const auto choose = [this](bool useGps, std::uint32_t reason) {
    run_.useGpsSpeed = useGps;
    run_.totals.statusFlags |= reason;
  };
  const double accelUptimeSec = delegate_.getAccelUptime();
  const std::uint32_t periodMs = steps.cadenceStepsPerMin > 0 ? 60'000 / steps.cadenceStepsPerMin : 0;
  if (!state_.activeMotion || !state_.activeLocation) {
    run_.useGpsSpeed = !state_.activeMotion;
  } else if (!run_.trustedPoint) {
    choose(false, HybridStatus::kStepSpeedNoTrustedPoint);
  } else if (accelUptimeSec == kNoAccelSamplesYet) {
    choose(true, HybridStatus::kGpsSpeedNoSamples);
  } else if (!run_.isGpsTrusted) {
    run_.useGpsSpeed = false;
  } else if (run_.gpsUptimeSec < kGpsSettlingSec) {
    choose(false, HybridStatus::kStepSpeedGpsSettling);
  } else if (accelUptimeSec < kAccelSettlingSec && steps.metersPerSec == 0) {
    choose(true, HybridStatus::kGpsSpeedAccelSettling);
  } else if (periodMs == 0 || periodMs >= kWalkingPeriodMs) {
    choose(false, HybridStatus::kStepSpeedSlowCadence);
  } else if (periodMs <= kRunningPeriodMs) {
    choose(true, HybridStatus::kGpsSpeedFastCadence);
  }
}

double HybridProcessor::calculateLocationSpeed() const {
  return state_.activeLocation ? getGPSSpeed() : 0;
}

double HybridProcessor::getGPSSpeed() const {
  return run_.trustedPoint ? run_.trustedPoint->speedGPSCMSec * 0.01 : 0;
}

InstantSpeed HybridProcessor::calculateInstantAccelSpeed() {
  return recentSteps_.calculate(host_.nowUtcSec());
}

void HybridProcessor::add(const Amount& amount) {
  run_.totals.distanceMeters += amount.meters;
  run_.totals.calories += amount.calories;
}

void HybridProcessor::postDataUpdateNotification(double utcSec) {
  HybridData& totals = run_.totals;
  totals.baseTimeUtcSec = utcSec != 0 ? utcSec : host_.nowUtcSec();
  totals.speedMetersPerSec = calculateSpeed();
  if (run_.notifiedTotals.speedMetersPerSec > 0 && totals.speedMetersPerSec == 0) {
    totals.statusFlags |= HybridStatus::kStoppedMoving;
  }
  setFlag(totals.statusFlags, HybridStatus::kGpsTrusted, run_.isGpsTrusted);
  setFlag(totals.statusFlags, HybridStatus::kMotionEnabled, state_.activeMotion);
  setFlag(totals.statusFlags, HybridStatus::kLocationEnabled, state_.activeLocation);

  const HybridData update = incrementSince(run_.notifiedTotals, totals);
  // The totals are noted before the delegate is called, so an update raised during that call
  // starts from them and repeats no amount. The flags are then cleared, so a reason is sent once.
  run_.notifiedTotals = totals;
  totals.statusFlags = 0;
  delegate_.didUpdateData(update);
}

}  // namespace velora::engine

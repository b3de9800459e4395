/*
 * Thins the fixes of a stretch into track points. setFirstActivePoint opens the stretch;
 * preProcess then drops drift and passes the rest through filter, which smooths the velocity and
 * updates the user context, to postProcess, which decides whether a point is written. Coarse fixes
 * skip all that and go from pushWPS straight to the writer. The type of the writer's last point
 * serves as state: Stationary there means that the next movement has to open with an Anchor.
 */
#include "engine/location/track_filter.h"

#include <algorithm>
#include <utility>

#include "engine/location/fix_analyzer.h"
#include "engine/location/location_calculator.h"
#include "engine/location/location_parameters.h"
#include "engine/location/track_writer.h"

namespace velora::engine {
namespace {

// More steps than this show that the user has really set off.
constexpr int kStepsToSetOff = 10;

// Fixes this close to a place where the user stood are drift.
constexpr double kDriftMeters = 5;

// Too fast for this long, and the user is in a vehicle rather than the fixes at fault.
constexpr double kOverSpeedSec = 10;

// A fix further than this behind the last point would send the track back in time.
constexpr double kMinOutputIntervalSec = -1;

// Coarse positions err by about this much, and nobody on foot moves between two of them at 20 mph.
constexpr double kCoarseSpacingMeters = 100;
constexpr double kFastestOnFoot = 8.9408;

}  // namespace

void TrackFilter::reset() {
  input_.reset();
  context_.reset();
  isStepping_ = false;
  stepCount_ = 0;
  overSpeedSince_.reset();
  lastFilteredFix_.reset();
  lastCoarseFix_.reset();
  lastOutputTime_ = 0;
  forceNextOutput_ = false;
  writer_.setVelocity({});
}

// The fix's speed counts only if it has a course too and the user is not on foot; otherwise the
// stretch starts at 0. The velocity has to be set before pushOutput, which reads it for the point.
void TrackFilter::setFirstActivePoint(const LocationRaw& fix) {
  const bool isOnFoot = parameters_.isOnFoot();
  const bool keepsSpeed = fix.speed >= 0 && fix.course >= 0 && !isOnFoot;
  const double speed = keepsSpeed ? std::min(fix.speed, parameters_.active().speedOutCap) : 0;
  writer_.setVelocity({speed, fix.course});
  velocityFilter_.start(fix);
  input_.reset();
  input_.addAndPop(fix);
  context_.push(speed, fix.utcSec);
  context_.push(fix);

  // Gives pushOutput a last point to measure from. If the track already has one, it stays, and the
  // Anchor's distance and time then span the gap since that point.
  const bool isAtRest = writer_.beginTrackAt(fix);
  if (isAtRest) {
    context_.setState(UserContext::State::Stopped);
  } else {
    context_.setState(isOnFoot ? UserContext::State::Pedestrian : UserContext::State::Moving);
  }
  writer_.pushOutput(fix, LocationType::Anchor, {.isHighResolution = isAtRest});
  firstActiveFix_ = fix;
  lastOutputTime_ = fix.utcSec;
}

void TrackFilter::preProcess(const LocationRaw& fix) {
  hasMoved_ = hasMoved_ || hasLeftStart(fix);
  if (!hasMoved_ || (writer_.isLastHighResolution() && writer_.metersFromLast(fix) < kDriftMeters)) {
    return;
  }
  input_.add(fix);
  while (input_.isDataAvailable()) {
    filter(input_.pop());
  }
}

void TrackFilter::pushWPS(const LocationRaw& fix) {
  // Every coarse fix is remembered, even one rejected below, so the next is compared with its
  // direct predecessor and not with the last point.
  const std::optional<LocationRaw> previous = std::exchange(lastCoarseFix_, fix);
  if (previous && isStepping_) {
    const double seconds = LocationCalculator::timeDifference(*previous, fix);
    // In 10 s a stepping user can cover 89.4 m, so a fix 150 m away is dropped. Fixes out of order
    // skip this test.
    if (seconds >= 0 && LocationCalculator::distanceMetersApprox(*previous, fix) > kFastestOnFoot * seconds) {
      return;
    }
  }
  // Has to be asked before beginTrackAt, which gives the writer its first point. Without a point
  // there is nothing for metersFromLast to measure from.
  const bool isFirst = !writer_.hasOutput();
  if (isFirst) {
    firstActiveFix_ = fix;
  } else if (writer_.metersFromLast(fix) < kCoarseSpacingMeters) {
    return;
  }
  const bool isAtRest = writer_.beginTrackAt(fix);
  writer_.setVelocity({fix.speed, fix.course});
  lastOutputTime_ = fix.utcSec;
  writer_.pushOutput(fix, isFirst ? LocationType::Anchor : LocationType::Moving, {.isHighResolution = isAtRest});
}

void TrackFilter::countStep() {
  isStepping_ = true;
  ++stepCount_;
}

void TrackFilter::stopUnlessMoving(double utcSec) {
  if (context_.state() != UserContext::State::Moving && writer_.hasOutput()) {
    // The Stationary type also makes postProcess open the next movement with an Anchor.
    writer_.forcePoint(utcSec, LocationType::Stationary, 0.0);
    context_.crank();
  }
}

void TrackFilter::forceHighResOutput(double utcSec) {
  if (!lastFilteredFix_ || lastFilteredFix_->utcSec > utcSec) {
    return;
  }
  const bool isAtRest = writer_.isLastHighResolution();
  LocationRaw fix = *lastFilteredFix_;
  // At rest the place still holds at utcSec, so the point takes that time. On the move the fix
  // keeps its own time, as the user has since gone on.
  if (isAtRest) {
    fix.utcSec = utcSec;
  }
  writer_.pushOutput(fix, writer_.last().location.type, {.isHighResolution = isAtRest});
  // The next fix on the move is then written without waiting for isDue; postProcess clears the
  // flag when it uses it.
  forceNextOutput_ = true;
}

bool TrackFilter::hasLeftStart(const LocationRaw& fix) const {
  const LocationParams& params = parameters_.active();
  // A course alone proves movement. Without one the distance from the start decides, and from the
  // eleventh step on activeDistanceMinWithSteps is enough.
  const double meters = LocationCalculator::distanceMeters(firstActiveFix_, fix);
  return fix.course >= 0 || meters > params.activeDistanceMin ||
         (stepCount_ > kStepsToSetOff && meters > params.activeDistanceMinWithSteps);
}

void TrackFilter::filter(const LocationRaw& fix) {
  const double elapsedSec = LocationCalculator::timeDifference(input_.getPreviousAdded(-1), fix);
  const Velocity velocity = velocityFilter_.filter(fix, elapsedSec,
                                                   {.topSpeed = analyzer_.topSpeed(),
                                                    .isPedestrian = context_.isPedestrian(),
                                                    .extraSmoothing = parameters_.active().extraSmoothingFlag,
                                                    .isInNoisyMotionZone = analyzer_.isInNoisyMotionZone()});
  // A noisy speed is kept from the context, which still gets the fix itself.
  if (!analyzer_.isInNoisySpeedZone()) {
    context_.push(velocity.speed, fix.utcSec);
  }
  context_.push(fix);
  watchOverSpeed(velocity.speed, fix.utcSec);
  postProcess(fix, velocity);
}

// One fix at or below the cap restarts the clock. If the speed first exceeds it at second 100 and
// stays above, the mode changes with the first fix after second 110. The parameters are shared, so
// the writer and the processor see the new mode as well.
void TrackFilter::watchOverSpeed(double speed, double utcSec) {
  if (speed <= parameters_.active().speedOutCap) {
    overSpeedSince_.reset();
  } else if (!overSpeedSince_) {
    overSpeedSince_ = utcSec;
  } else if (utcSec - *overSpeedSince_ > kOverSpeedSec) {
    parameters_.setUserMode(LocationUserMode::Unrestricted);
  }
}

void TrackFilter::postProcess(const LocationRaw& fix, Velocity velocity) {
  lastFilteredFix_ = fix;
  // On foot the filtered speed is too jumpy to show; the points carry the location speed for that.
  if (context_.isStopped() || (parameters_.isOnFoot() && context_.state() == UserContext::State::Moving)) {
    velocity.speed = 0;
  }
  // Before any pushOutput below, since the point takes its speed and bearing from the writer's
  // velocity.
  writer_.updateVelocity(velocity);

  const bool wasStationary = writer_.last().location.type == LocationType::Stationary;
  // A stop gives a single Stationary point, however many fixes follow. The first fix after it
  // gives an Anchor at once, without asking isDue.
  if (context_.isStopped()) {
    if (!wasStationary) {
      writer_.pushOutput(snappedToLastPoint(fix), LocationType::Stationary, {.isHighResolution = true});
    }
  } else if (wasStationary) {
    lastOutputTime_ = fix.utcSec;
    writer_.pushOutput(snappedToLastPoint(fix), LocationType::Anchor, {});
  } else if (std::exchange(forceNextOutput_, false) || isDue(fix)) {
    lastOutputTime_ = fix.utcSec;
    writer_.pushOutput(fix, LocationType::Moving, {});
  }
}

// Keeps small position errors out of the distance when a stop begins or ends. With a minimum of 5
// m, a fix 3 m away takes the last point's place and adds time but no distance, while one 6 m away
// stays as it is.
LocationRaw TrackFilter::snappedToLastPoint(const LocationRaw& fix) const {
  if (writer_.metersFromLast(fix) >= minOutputMeters_) {
    return fix;
  }
  LocationRaw snapped = toLocationRaw(writer_.last());
  snapped.utcSec = fix.utcSec;
  return snapped;
}

bool TrackFilter::isDue(const LocationRaw& fix) const {
  // lastOutputTime_ and the last point's time can differ, because forced points leave
  // lastOutputTime_ alone. With a forced point at 100.8, a fix at 100 still passes the second
  // test, but one at 99.5 does not.
  return fix.utcSec - lastOutputTime_ >= parameters_.active().rateControlInterSampleOutput &&
         fix.utcSec - writer_.last().baseTimeUtcSec >= kMinOutputIntervalSec &&
         writer_.metersFromLast(fix) >= minOutputMeters_;
}

}  // namespace velora::engine

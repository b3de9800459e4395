/*
 * A path is summed up point by point as distance, net turning, altitude change and counts of
 * signal trouble, and `stop` holds these against fixed limits. Points and steps count only while
 * the state is Running. `followPath` and `countProblems` both compare the new point with
 * `previous_`, so that is replaced after them. `stop` must ask `signalFailure` before
 * `pathFailure`, which divides by a distance that the former has found long enough.
 */
#include "engine/hub/autocal_processor.h"

#include <cmath>

#include "engine/base/text_conversion.h"
#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

// Over a shorter hop the bearing is mostly noise.
constexpr double kMinCourseHopMeters = 5.0;

// On a shorter path the errors of its two ends weigh too much.
constexpr int kMinPoints = 10;
constexpr double kMinDistanceMeters = 1000.0;
// GPS cuts corners, so laps of a track come out short.
constexpr double kMaxWindingDegreesPerKm = 400.0;
// While the position sticks, the distance is a guess.
constexpr int kMaxStickyZones = 5;
constexpr double kMaxStickyPct = 10.0;
// Strides uphill and downhill are not those on level ground.
constexpr double kMaxGradePct = 2.0;

}  // namespace

void AutocalProcessor::start() {
  // The reset comes first because it replaces the whole object and would put the state back to
  // Idle.
  reset();
  state_ = State::Running;
  status_ = "AUTOCAL: Path Started";
}

void AutocalProcessor::pause() {
  if (state_ != State::Idle) {
    state_ = State::Paused;
    // The next point then adds no distance and has no course, so whatever was covered during the
    // pause counts neither as path nor as a bend.
    continuesPath_ = false;
    status_ = "AUTOCAL: Path Paused";
  }
}

void AutocalProcessor::resume() {
  if (state_ != State::Idle) {
    state_ = State::Running;
    status_ = "AUTOCAL: Path Resumed";
  }
}

// A failed attempt leaves the state and the counts alone, so the path can go on and be judged
// again. Success keeps the figures too, until the next reset or start.
bool AutocalProcessor::stop() {
  if (state_ == State::Idle) {
    return false;
  }
  std::optional<std::string> failure = signalFailure();
  if (!failure) {
    failure = pathFailure();
  }
  if (failure) {
    status_ = "AUTOCAL: PATH FAILED: " + *failure;
    return false;
  }
  state_ = State::Idle;
  status_ = "AUTOCAL: Path Stopped - SUCCESS";
  return true;
}

void AutocalProcessor::pushLocationWithData(const LocationData& point) {
  // Set before the state check, so points arriving during a pause still extend the track time.
  latestUtcSec_ = point.baseTimeUtcSec;
  if (state_ != State::Running) {
    return;
  }
  // Zero means that no point has been accepted yet. The first one fixes the time and altitude from
  // which track time and grade are measured.
  if (startUtcSec_ == 0) {
    startUtcSec_ = point.baseTimeUtcSec;
    startAltitudeMeters_ = point.location.altitudeMeters;
  }
  if (point.location.type == LocationType::Moving) {
    endAltitudeMeters_ = point.location.altitudeMeters;
  }
  followPath(point);
  countProblems(point);
  ++pointCount_;
  continuesPath_ = true;
  previous_ = point;
}

void AutocalProcessor::pushStepWithData(const StepData& step) {
  if (state_ == State::Running) {
    ++stepCount_;
    // `getStepDistance` reads `lastStep_`, so the step must be stored before its distance is
    // added.
    lastStep_ = step;
    stepDistanceMeters_ += getStepDistance();
  }
}

double AutocalProcessor::getStepCadenceMs() const {
  // At 120 steps per minute this gives 500 ms.
  return lastStep_.cadenceStepsPerMin == 0 ? 0.0 : 60'000.0 / lastStep_.cadenceStepsPerMin;
}

void AutocalProcessor::followPath(const LocationData& point) {
  std::optional<double> course;
  if (continuesPath_) {
    const GeoLocation& from = previous_.location;
    const GeoLocation& to = point.location;
    const double hopMeters = LocationCalculator::distanceMeters(toLocationRaw(previous_), toLocationRaw(point));
    // Short hops count towards the distance too, although they yield no course.
    distanceMeters_ += hopMeters;
    if (to.type == LocationType::Moving && hopMeters > kMinCourseHopMeters) {
      course = LocationCalculator::bearingDegrees(from.latitudeDegrees, from.longitudeDegrees, to.latitudeDegrees,
                                                  to.longitudeDegrees);
    }
  }
  if (course && previousCourse_) {
    windingDegrees_ += LocationCalculator::deltaCourse(*previousCourse_, *course);
  }
  // An empty course is stored as well, so turning is measured only between two adjacent hops that
  // both have one. Turns of +90 and -90 degrees sum to 0, four of +90 to 360.
  previousCourse_ = course;
}

void AutocalProcessor::countProblems(const LocationData& point) {
  if (point.statusFlags & LocationStatus::kSignalLost) {
    status_ = "AUTOCAL: BadSignal Count: " + std::to_string(++badSignalCount_);
  }
  if (point.isInBadAccuracyZone) {
    status_ = "AUTOCAL: BadAccuracy Count: " + std::to_string(++badAccuracyCount_);
  }
  // Zones are counted on entry, not point by point. With sticky points at 100 s and 105 s and a
  // free one at 110 s, this makes one zone of 10 s.
  if (point.isInStickyZone && !previous_.isInStickyZone) {
    stickySinceUtcSec_ = point.baseTimeUtcSec;
    status_ = "AUTOCAL: StickyCount: " + std::to_string(++stickyCount_);
  } else if (!point.isInStickyZone && previous_.isInStickyZone) {
    closedStickySec_ += point.baseTimeUtcSec - stickySinceUtcSec_;
  }
  // All bits of the mask must be set. A single point without them is enough to make
  // `signalFailure` reject the path.
  if ((point.statusFlags & LocationStatus::kPositioningModeMask) != LocationStatus::kPositioningModeMask) {
    status_ = "AUTOCAL: Not in AGPS Count: " + std::to_string(++nonGpsCount_);
  }
}

std::optional<std::string> AutocalProcessor::signalFailure() const {
  if (pointCount_ < kMinPoints) {
    return "loc count " + std::to_string(pointCount_) + " < " + std::to_string(kMinPoints);
  }
  if (nonGpsCount_ > 0) {
    return "non WAGPS points " + std::to_string(nonGpsCount_) + " > 0";
  }
  if (distanceMeters_ < kMinDistanceMeters) {
    return "distGPS " + formatFixed(distanceMeters_, 1) + " < " + formatFixed(kMinDistanceMeters, 1) + " m";
  }
  if (badAccuracyCount_ > 0) {
    return "badAccuracy count=" + std::to_string(badAccuracyCount_) + " > 0";
  }
  if (badSignalCount_ > 0) {
    return "badSignal count=" + std::to_string(badSignalCount_) + " > 0";
  }
  return std::nullopt;
}

std::optional<std::string> AutocalProcessor::pathFailure() const {
  // The allowance grows with the path: 2500 m may wind by 1000 degrees in either direction.
  const double maxWindingDegrees = distanceMeters_ * kMaxWindingDegreesPerKm / 1000;
  if (std::abs(windingDegrees_) > maxWindingDegrees) {
    return "windingCourse = " + formatFixed(windingDegrees_, 1) + " > " + formatFixed(maxWindingDegrees, 1) +
           " degrees";
  }
  if (stickyCount_ > kMaxStickyZones) {
    return "stickyPoints = " + std::to_string(stickyCount_) + " > " + std::to_string(kMaxStickyZones) + " points";
  }
  const double trackSec = latestUtcSec_ - startUtcSec_;
  // This also keeps the percentage below from being divided by zero.
  if (trackSec <= 0) {
    return "trackTime " + formatFixed(trackSec) + " not positive";
  }
  // A zone that has not ended is missing from `closedStickySec_`, so its time up to the last
  // accepted point is added here.
  const double openStickySec = previous_.isInStickyZone ? previous_.baseTimeUtcSec - stickySinceUtcSec_ : 0.0;
  const double stickyPct = (closedStickySec_ + openStickySec) * 100 / trackSec;
  if (stickyPct > kMaxStickyPct) {
    return "stickyPct = " + formatFixed(stickyPct) + " > " + formatFixed(kMaxStickyPct);
  }
  // Only the two ends matter, so a hill climbed and descended cancels out. A difference of 30 m
  // over 2000 m is 1.5 % and passes, 50 m is 2.5 % and fails.
  const double gradePct = std::abs(endAltitudeMeters_ - startAltitudeMeters_) / distanceMeters_ * 100;
  if (gradePct > kMaxGradePct) {
    return "dAlt = " + formatFixed(gradePct) + " > " + formatFixed(kMaxGradePct);
  }
  return std::nullopt;
}

}  // namespace velora::engine

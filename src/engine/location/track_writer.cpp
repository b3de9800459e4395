/*
 * Builds the track points and queues them for pop. Each point holds the distance, time and
 * calories since the one before, so beginTrackAt has to supply a last point before the first
 * pushOutput. The velocity is set beforehand and kept between points; pushOutput limits it,
 * smooths the altitude and adds the status flags. Both the speed limit and the altitude filter
 * have a memory that moves on with every point.
 */
#include "engine/location/track_writer.h"

#include <algorithm>
#include <array>

#include "engine/location/fix_analyzer.h"
#include "engine/location/location_calculator.h"
#include "engine/location/location_speed.h"
#include "engine/location/receiver_status.h"
#include "engine/location/saturate.h"
#include "engine/motion/motion_calibration.h"

namespace velora::engine {
namespace {

constexpr std::array kAltitudeFeedForward{0.138177932834176, 0.255986968759325, 0.138177932834176};
constexpr std::array kAltitudeFeedback{1.0, -0.751966810569996, 0.284922880273996};

// Flat ground this low is taken for the sea: the altitude of a fix errs by as much.
constexpr double kSeaLevelBelowMeters = 80;

// A speed 100 mph above what the positions show is a glitch.
constexpr double kGlitchSpeedExcess = 44.704;

// A track that ended at rest this far away and this long ago is taken up at rest again.
constexpr double kDistantStartMeters = 100;
constexpr double kDistantStartSec = 600;

// Adding 0.5 rounds, as the conversion truncates: 1.239 m/s becomes 124. A negative speed becomes
// 0.
std::uint32_t toCmPerSec(double metersPerSec) {
  return saturateToUnsigned(metersPerSec * 100 + 0.5);
}

// A negative course, which means there is none, becomes 0. Fractions are cut off, so 359.9 gives
// 359.
std::int16_t wholeDegrees(double course) {
  return static_cast<std::int16_t>(std::clamp(course, 0.0, 360.0));
}

GeoLocation placeOf(const LocationRaw& fix, LocationType type) {
  return {.type = type,
          .longitudeDegrees = fix.longitudeDegrees,
          .latitudeDegrees = fix.latitudeDegrees,
          .altitudeMeters = fix.altitudeMeters,
          .horizAccuracyMeters = fix.horizAccuracyMeters,
          .vertAccuracyMeters = fix.vertAccuracyMeters};
}

}  // namespace

TrackWriter::TrackWriter(const LocationParameters& parameters, const FixAnalyzer& analyzer,
                         const LocationSpeed& locationSpeed, ReceiverStatus& status)
    : parameters_(parameters),
      analyzer_(analyzer),
      locationSpeed_(locationSpeed),
      status_(status),
      altitudeFilter_(kAltitudeFeedForward, kAltitudeFeedback) {}

bool TrackWriter::beginTrackAt(const LocationRaw& fix) {
  if (hasOutput()) {
    return false;
  }
  if (startLocation_) {
    // Comes before the return below, because isLastHighResolution looks at the point just added.
    queue_.addAndPop(*startLocation_);
    const LocationRaw start = toLocationRaw(*startLocation_);
    // A start point at rest, 150 m away and 700 s old, answers true; at 300 s it answers false,
    // and the stretch begins as movement.
    return isLastHighResolution() && LocationCalculator::distanceMetersApprox(start, fix) >= kDistantStartMeters &&
           LocationCalculator::timeDifference(start, fix) >= kDistantStartSec;
  }
  // A negative speed, that is an unknown one, also counts as rest.
  const bool isAtRest = fix.speed <= 0;
  // The caller's pushOutput for the same fix then measures from this point and gets no distance
  // and no time.
  queue_.addAndPop({.baseTimeUtcSec = fix.utcSec,
                    .location = placeOf(fix, LocationType::Anchor),
                    .speedCMSec = toCmPerSec(fix.speed),
                    .bearingDegrees = wholeDegrees(fix.course),
                    .statusFlags = LocationStatus::kActive | (isAtRest ? LocationStatus::kHighResolution : 0)});
  return isAtRest;
}

// A fix without a course keeps the previous bearing. In a noisy speed zone speed and course both
// stay as they were.
void TrackWriter::updateVelocity(Velocity velocity) {
  if (!analyzer_.isInNoisySpeedZone()) {
    velocity_ = {velocity.speed, velocity.course >= 0 ? velocity.course : velocity_.course};
  }
}

// Needs a last point; callers make sure of it with beginTrackAt or hasOutput.
void TrackWriter::pushOutput(const LocationRaw& fix, LocationType type, Marks marks) {
  const double meters = metersFromLast(fix);
  // Forced points carry the clock's time, which may be ahead of the next fix's.
  const double seconds = std::max(0.0, fix.utcSec - last().baseTimeUtcSec);
  LocationData point{.baseTimeUtcSec = fix.utcSec,
                     .location = placeOf(fix, type),
                     .activeTimeMs = saturateToUnsigned(seconds * 1000),
                     .distanceCm = saturateToUnsigned(meters * 100),
                     .calories = calibration_ ? saturateToUnsigned(calibration_->getCalories(meters, seconds)) : 0,
                     .speedCMSec = toCmPerSec(limitSpeed(meters, seconds)),
                     .bearingDegrees = wholeDegrees(velocity_.course),
                     .signalLevel = status_.getSignalLevel(),
                     .statusFlags = status_.stampPoint(marks.isHighResolution, parameters_.userMode()),
                     .speedGPSCMSec = toCmPerSec(locationSpeed_.getSpeed()),
                     .isInStickyZone = analyzer_.isInStickyZone(),
                     .isOnCurve = analyzer_.isOnCurve(),
                     .isInBadAccuracyZone = analyzer_.badAccuracyZone().isActive,
                     .isTimeoutPoint = marks.isTimeout};
  point.location.altitudeMeters = smoothAltitude(fix.altitudeMeters);
  // Comes last, because the distance, the time and limitSpeed all refer to the point before this
  // one.
  queue_.add(point);
}

// Repeats the last place at a new time, so the point adds time but no distance. Without a speed it
// carries on the last point's speed, for instance 250 cm/s as 2.5 m/s, and its resolution mark; a
// speed of 0 marks it as high resolution.
void TrackWriter::forcePoint(double utcSec, LocationType type, std::optional<double> speed, bool isTimeout) {
  if (!hasOutput()) {
    return;
  }
  updateVelocity({speed.value_or(last().speedCMSec / 100.0), static_cast<double>(last().bearingDegrees)});
  LocationRaw fix = toLocationRaw(last());
  fix.utcSec = utcSec;
  pushOutput(fix, type, {.isHighResolution = speed ? *speed == 0 : isLastHighResolution(), .isTimeout = isTimeout});
}

double TrackWriter::metersFromLast(const LocationRaw& fix) const {
  return LocationCalculator::distanceMeters(toLocationRaw(last()), fix);
}

std::optional<LocationData> TrackWriter::pop() {
  return queue_.isDataAvailable() ? std::optional(queue_.pop()) : std::nullopt;
}

double TrackWriter::smoothAltitude(double altitudeMeters) {
  const LocationParams& params = parameters_.active();
  // The median comes first to remove single spikes, which the linear filter would spread over the
  // following points.
  altitudes_.add(altitudeMeters);
  const double smoothed =
      std::clamp(altitudeFilter_.filter(altitudes_.median()), params.elevationMin, params.elevationMax);
  if (!params.elevationIsFlat) {
    return smoothed;
  }
  // The first altitude on flat ground is kept for the points that follow: 60 m is stored as 0, 150
  // m as 150. The filters above go on running meanwhile.
  if (!frozenAltitude_) {
    frozenAltitude_ = smoothed < kSeaLevelBelowMeters ? 0 : smoothed;
  }
  return *frozenAltitude_;
}

double TrackWriter::limitSpeed(double meters, double seconds) {
  const LocationParams& params = parameters_.active();
  double speed = std::max(0.0, velocity_.speed);
  // With 100 m in 4 s the positions show 25 m/s, so a speed of 80 exceeds them by 55 and gives way
  // to the last point's. Without elapsed time there is nothing to compare, and the test also
  // prevents a division by zero.
  if (seconds > 0 && speed - meters / seconds > kGlitchSpeedExcess) {
    speed = last().speedCMSec / 100.0;
  }
  // Taken before the new speed is added, so that a jump cannot raise its own ceiling.
  const double ceiling =
      speeds_.count() > 0 ? std::min(params.speedOutCap, speeds_.mean() + params.speedOutDeltaCap) : params.speedOutCap;
  // The history gets the speed before the ceiling is applied. If the mean is 3 and the allowed
  // rise 2, a speed of 8 shows as 5 but is stored as 8, so the ceiling climbs when the higher
  // speed lasts.
  speeds_.add(speed);
  return std::min(speed, ceiling);
}

}  // namespace velora::engine

/*
 * Judges location fixes in stages. A raw fix is first cleaned up or rejected by itself, then its
 * accuracy is held against one of two pairs of limits. The plausibility checks look instead at the
 * points the analyzer has gathered, so the analyzer must have been given the fix beforehand. No
 * state is kept here; the limits come from the parameters, whose mode can widen them.
 */
#include "engine/location/fix_checks.h"

#include <cmath>

#include "engine/location/fix_analyzer.h"
#include "engine/location/location_parameters.h"

namespace velora::engine {
namespace {

constexpr double kRelaxedSpeedDeltaFactor = 2;

// With few satellites the track drifts off soon, and a sharp turn is more likely a jump.
constexpr double kLongestBadAccuracySec = 20;
constexpr double kSharpestBadAccuracyTurnDegrees = 45;

bool isAccurateTo(const LocationRaw& fix, double horizMeters, double vertMeters) {
  // A negative accuracy means that there is no value, and it fails however wide the limit is.
  return fix.horizAccuracyMeters >= 0 && fix.horizAccuracyMeters <= horizMeters && fix.vertAccuracyMeters >= 0 &&
         fix.vertAccuracyMeters <= vertMeters;
}

// Judged by the unrestricted set whatever the mode: a runner who takes a bus must not lose the signal for it.
bool hasPlausibleSpeed(const FixAnalyzer& analyzer, const LocationParameters& parameters) {
  return analyzer.movedPoint().speedRaw < parameters.active().gpsAcquiringToNosignalSpeed &&
         analyzer.spacedPoint().speedRaw < LocationParameters::unrestricted().speedInMax;
}

double accelLimit(const LocationParameters& parameters) {
  return parameters.widened(LocationParameters::unrestricted().accelInMax);
}

}  // namespace

std::optional<LocationRaw> sanitizeFix(LocationRaw fix) {
  // Comparisons with NaN are false, so a NaN coordinate is rejected here along with infinite ones.
  // The time has no range to be tested against and needs its own check.
  const bool isOnEarth = std::abs(fix.latitudeDegrees) <= 90 && std::abs(fix.longitudeDegrees) <= 180;
  if (!isOnEarth || !std::isfinite(fix.utcSec)) {
    return std::nullopt;
  }
  if (!std::isfinite(fix.altitudeMeters)) {
    fix.altitudeMeters = 0;
    // The -1 keeps the substituted altitude of 0 from passing as a measurement, because
    // isAccurateTo() then refuses the fix.
    fix.vertAccuracyMeters = -1;
  }
  for (double* value : {&fix.horizAccuracyMeters, &fix.vertAccuracyMeters, &fix.speed, &fix.course}) {
    // Only values that are not finite are replaced; a negative one from the receiver stays as it
    // is.
    if (!std::isfinite(*value)) {
      *value = -1;
    }
  }
  return fix;
}

bool isGoodFix(const LocationRaw& fix, const LocationParameters& parameters) {
  const LocationParams& params = parameters.active();
  return isAccurateTo(fix, parameters.widened(params.gpsAccuracyHorizBad),
                      parameters.widened(params.gpsAccuracyVertBad));
}

bool isUsableFix(const LocationRaw& fix, const LocationParameters& parameters) {
  const LocationParams& params = parameters.active();
  return isAccurateTo(fix, parameters.widened(params.gpsAccuracyHorizMax),
                      parameters.widened(params.gpsAccuracyVertMax));
}

bool isPlausibleToAcquire(const FixAnalyzer& analyzer, const LocationParameters& parameters) {
  const LocationPoint& moved = analyzer.movedPoint();
  const double deviationLimit =
      parameters.widened(parameters.active().gpsAcquiringToNosignalSpeedDelta, kRelaxedSpeedDeltaFactor);
  // Acquiring also demands a speed close to its running average, which isPlausibleToKeep() does
  // not. An acceleration exactly at the limit fails here but is still good enough to keep the
  // signal.
  return hasPlausibleSpeed(analyzer, parameters) && std::abs(moved.speedRaw - moved.speedRawAvg) < deviationLimit &&
         std::abs(analyzer.spacedPoint().accel) < accelLimit(parameters);
}

bool isPlausibleToKeep(const FixAnalyzer& analyzer, const LocationParameters& parameters) {
  if (!hasPlausibleSpeed(analyzer, parameters) || std::abs(analyzer.spacedPoint().accel) > accelLimit(parameters)) {
    return false;
  }
  const Zone& badAccuracy = analyzer.badAccuracyZone();
  if (!badAccuracy.isActive) {
    return true;
  }
  // Relaxed parameters waive this time limit. Otherwise, in a zone entered at 100 s, a fix at 120
  // s still passes this test and one at 121 s fails.
  if (!parameters.isRelaxed() && badAccuracy.isOlderThan(kLongestBadAccuracySec, analyzer.latestPoint().utcSec)) {
    return false;
  }
  const LocationPoint& moved = analyzer.movedPoint();
  return moved.dCourse <= kSharpestBadAccuracyTurnDegrees && moved.dCourseRaw <= kSharpestBadAccuracyTurnDegrees;
}

}  // namespace velora::engine

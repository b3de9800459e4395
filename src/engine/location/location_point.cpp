/*
 * Derives from each new fix how it differs from the one before. update measures the step first,
 * while the object still holds the old fix, then overwrites that fix and feeds the speed filter,
 * the speed buffer and the test for a repeated position.
 */
#include "engine/location/location_point.h"

#include <algorithm>
#include <array>

#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

constexpr std::array kLowPassFeedForward{0.025136078821, 0.017113283487, 0.025136078821};
constexpr std::array kLowPassFeedback{1.0, -1.623860843886, 0.692026571648};

constexpr double kSamePlaceMeters = 1e-6;

}  // namespace

LocationPoint::LocationPoint() : speedRawFilter_(kLowPassFeedForward, kLowPassFeedback) {}

void LocationPoint::update(const LocationRaw& fix) {
  if (count > 0) {
    measureStepTo(fix);
  }
  static_cast<LocationRaw&>(*this) = fix;
  speedRawAvg = speedRawFilter_.filter(speedRaw);
  speedBuffer.add(std::max(0.0, fix.speed));

  // The reference place moves only when a fix has left it, so tiny drifts add up instead of being
  // judged one by one.
  isStacked = count > 0 && LocationCalculator::distanceMetersApprox(stackPosition_, fix) < kSamePlaceMeters;
  if (!isStacked) {
    stackPosition_ = fix;
  }
  ++count;
}

void LocationPoint::measureStepTo(const LocationRaw& fix) {
  const double previousSpeedRaw = speedRaw;
  const double previousCourseRaw = courseRaw;

  dt = LocationCalculator::timeDifference(*this, fix);
  dist = LocationCalculator::distanceMetersApprox(*this, fix);
  dh = fix.altitudeMeters - altitudeMeters;
  dSpeed = fix.speed - speed;
  courseRaw =
      LocationCalculator::bearingDegrees(latitudeDegrees, longitudeDegrees, fix.latitudeDegrees, fix.longitudeDegrees);
  // Receivers do repeat a timestamp. Such a fix says nothing about speed, and the filter would never forget an
  // infinity.
  if (dt > 0) {
    speedRaw = dist / dt;
  }

  // count does not include this fix yet. The second fix yields the first raw speed, so changes in
  // it exist only from the third on.
  const bool hasPreviousStep = count > 1;
  const bool hasRates = hasPreviousStep && dt > 0;
  dSpeedRaw = hasPreviousStep ? speedRaw - previousSpeedRaw : 0;
  accelRaw = hasRates ? dSpeedRaw / dt : 0;
  dCourseRaw = hasRates ? LocationCalculator::deltaCourse(previousCourseRaw, courseRaw) : 0;
  accel = hasRates && speed >= 0 && fix.speed >= 0 ? dSpeed / dt : 0;
  // deltaCourse answers -1 for an unknown course, which would read as a turn of one degree, so
  // unknown courses are sorted out here and give 0.
  dCourse = hasRates && course >= 0 && fix.course >= 0 ? LocationCalculator::deltaCourse(fix.course, course) : 0;
}

}  // namespace velora::engine

#include "engine/location/fix_analyzer.h"

#include <cmath>

#include "engine/location/location_calculator.h"
#include "engine/location/location_parameters.h"

namespace velora::engine {
namespace {

// Nothing stops dead from 30 mph within one fix.
constexpr double kImpossibleHaltSpeed = 13.4112;
// From 40 mph up, neither do changes of 15 mph and 10 mph come about at these accelerations.
constexpr double kFastSpeed = 17.8816;
constexpr double kLargeJumpSpeed = 6.7056;
constexpr double kLargeJumpAccel = 4;
constexpr double kSmallJumpSpeed = 4.4704;
constexpr double kSmallJumpAccel = 7;

// A zone is over once the fixes have been calm for this long and this often.
constexpr double kCalmSec = 10;
constexpr int kCalmFixes = 5;
// The speed must also have steadied to within 3 mph, though that is not awaited for ever.
constexpr double kSteadySpeedDeviation = 1.34112;
constexpr double kLongestNoisySpeedSec = 25;

// A leap that the reported speed does not explain.
constexpr double kStickyBelowSpeed = 10;
constexpr double kStickyLeapMeters = 15;

// Over shorter steps the error of the positions outweighs the movement.
constexpr double kSpacingSec = 3;
constexpr double kSpacingMeters = 10;

constexpr int kCurveSteps = 3;
constexpr double kCurveDegreesPerStep = 10;

/// Counts a calm fix and answers whether the zone has now been calm for long enough.
bool countCalmFix(Zone& zone, double utcSec) {
  ++zone.calmFixes;
  return zone.isOlderThan(kCalmSec, utcSec) && zone.calmFixes >= kCalmFixes;
}

}  // namespace

bool FixAnalyzer::analyze(const LocationRaw& fix) {
  latest_.update(fix);
  speeds_.add(fix.speed);
  lastTwoSpeeds_.add(fix.speed);
  watchAccuracy();
  watchSpeed();
  if (latest_.isStacked) {
    return false;
  }

  moved_.update(fix);
  watchMotion();
  watchStickiness();
  if (!isSpacedFromLast(fix)) {
    return false;
  }

  spaced_.update(fix);
  watchCurve();
  return true;
}

void FixAnalyzer::reset() {
  badAccuracy_ = {};
  noisySpeed_ = {};
  noisyMotion_ = {};
  sticky_ = {};
  isOnCurve_ = false;
  speeds_.reset();
}

void FixAnalyzer::watchAccuracy() {
  if (latest_.vertAccuracyMeters <= parameters_.widened(parameters_.active().gpsAccuracyVertBad)) {
    badAccuracy_ = {};
  } else if (!badAccuracy_.isActive) {
    badAccuracy_.start(latest_.utcSec);
  }
}

bool FixAnalyzer::isSpeedNoisy() const {
  const double jump = std::abs(latest_.dSpeed);
  if (latest_.speed == 0 && lastTwoSpeeds_.recent(1) > 0 && jump > kImpossibleHaltSpeed) {
    return true;
  }
  const double accel = std::abs(latest_.accel);
  return lastTwoSpeeds_.max() >= kFastSpeed &&
         ((jump >= kLargeJumpSpeed && accel > kLargeJumpAccel) || (jump >= kSmallJumpSpeed && accel > kSmallJumpAccel));
}

void FixAnalyzer::watchSpeed() {
  const double now = latest_.utcSec;
  if (isSpeedNoisy()) {
    noisySpeed_.start(now);
  } else if (noisySpeed_.isActive) {
    const bool isCalm = countCalmFix(noisySpeed_, now);
    const bool isSteady = std::sqrt(latest_.speedBuffer.var()) < kSteadySpeedDeviation;
    if ((isCalm && isSteady) || noisySpeed_.isOlderThan(kLongestNoisySpeedSec, now)) {
      noisySpeed_ = {};
    }
  }
}

void FixAnalyzer::watchMotion() {
  const LocationParams& params = parameters_.active();
  if (std::abs(moved_.speedRaw - moved_.speedRawAvg) >= params.noisySpeedDelta ||
      std::abs(moved_.accel) > params.noisyAccel) {
    noisyMotion_.start(moved_.utcSec);
  } else if (noisyMotion_.isActive && countCalmFix(noisyMotion_, moved_.utcSec)) {
    noisyMotion_ = {};
  }
}

void FixAnalyzer::watchStickiness() {
  if (moved_.speed < kStickyBelowSpeed && moved_.dist > kStickyLeapMeters) {
    sticky_.start(moved_.utcSec);
  } else if (sticky_.isOlderThan(kCalmSec, moved_.utcSec)) {
    sticky_ = {};
  }
}

bool FixAnalyzer::isSpacedFromLast(const LocationRaw& fix) const {
  return spaced_.count == 0 || (LocationCalculator::timeDifference(spaced_, fix) >= kSpacingSec &&
                                LocationCalculator::distanceMetersApprox(spaced_, fix) >= kSpacingMeters);
}

void FixAnalyzer::watchCurve() {
  courseChanges_.add(spaced_.dCourseRaw);
  bool turnsRight = true;
  bool turnsLeft = true;
  for (int age = 0; age < kCurveSteps; ++age) {
    turnsRight = turnsRight && courseChanges_.recent(age) >= kCurveDegreesPerStep;
    turnsLeft = turnsLeft && courseChanges_.recent(age) <= -kCurveDegreesPerStep;
  }
  isOnCurve_ = courseChanges_.activeSize() >= kCurveSteps && (turnsRight || turnsLeft);
}

}  // namespace velora::engine

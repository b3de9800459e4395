/*
 * Runs each fix through one predict and correct cycle of a Kalman filter, then turns the filtered
 * rates back into speed and course. The state holds degrees and degrees per second, so meters are
 * converted on the way in and on the way out. The conditions and the fix's own speed choose the
 * noise levels, and with them whether the fix's velocity is used or its position alone. start
 * seeds the state from which the first call of filter predicts.
 */
#include "engine/location/velocity_filter.h"

#include <array>
#include <cmath>

#include "engine/location/angles.h"
#include "engine/location/location_calculator.h"

namespace velora::engine {
namespace {

// The rows of the state.
constexpr int kLatitude = 0;
constexpr int kLongitude = 1;
constexpr int kNorthRate = 2;
constexpr int kEastRate = 3;
constexpr int kStateRows = 4;
constexpr int kPositionRows = 2;

// The receiver's own speed and course get better the faster it moves: these are 2, 6 and 10 mph.
constexpr double kStrollSpeed = 0.89408;
constexpr double kJogSpeed = 2.68224;
constexpr double kSprintSpeed = 4.4704;

// Up to this speed the direction is noise.
constexpr double kCourselessSpeed = 0.5588;

// clang-format off
constexpr std::array kInitialCovariance{0.1,   0.0,   0.015, 0.0,
                                        0.0,   0.1,   0.0,   0.015,
                                        0.015, 0.0,   0.032, 0.0,
                                        0.0,   0.015, 0.0,   0.032};
// clang-format on
constexpr double kInitialCovarianceScale = 2;

// A larger measurement variance makes the filter lean on its prediction, a larger process variance
// makes it follow the fix.
struct Variances {
  double position;
  double velocity;

  Matrix diagonal() const { return Matrix::diagonal(std::array{position, position, velocity, velocity}); }
};

struct Noise {
  bool measuresVelocity;
  Variances measurement;
  Variances process;
};

Noise chooseNoise(const LocationRaw& fix, const VelocityFilter::Conditions& conditions) {
  // Decided first, so neither the noisy zone nor extra smoothing has a say on foot.
  if (conditions.isPedestrian) {
    return {fix.speed >= kJogSpeed, {20, 2}, {0.05, 0.05}};
  }
  const bool noisy = conditions.isInNoisyMotionZone;
  // A negative speed or course sends the fix past the two branches on topSpeed to the cautious
  // settings at the end.
  const bool hasVelocity = fix.speed >= 0 && fix.course >= 0;
  if (hasVelocity && conditions.topSpeed >= kSprintSpeed) {
    // Outside a noisy zone, process noise of 5 against measurement noise of 0.2 gives the fix's
    // position a weight of about 5 / 5.2, or 96 %, so hardly any smoothing is left at this speed.
    return noisy ? Noise{true, {10, 1}, {5, 5}} : Noise{true, {0.2, 0.02}, {5, 5}};
  }
  if (hasVelocity && conditions.topSpeed >= kJogSpeed) {
    if (conditions.extraSmoothing) {
      return noisy ? Noise{true, {100, 2}, {0.01, 0.01}} : Noise{true, {20, 0.4}, {0.025, 0.025}};
    }
    return noisy ? Noise{true, {50, 2.5}, {0.05, 0.05}} : Noise{true, {10, 0.5}, {1, 1}};
  }
  if (conditions.extraSmoothing) {
    return {fix.speed > 0, {100, 2}, noisy ? Variances{0.0125, 0.0125} : Variances{0.025, 0.035}};
  }
  const bool isMoving = fix.speed > kStrollSpeed;
  return noisy ? Noise{isMoving, {100, 1}, {0.025, 0.025}} : Noise{isMoving, {50, 0.5}, {0.05, 0.05}};
}

/// In degrees and degrees per second.
Matrix stateOf(const LocationRaw& fix) {
  const double rate = toDegrees(fix.speed / kEarthRadiusMeters);
  const double course = toRadians(fix.course);
  // Degrees of longitude shrink with the cosine of the latitude, so the east rate is divided by it
  // here and velocityAt multiplies it back. At latitude 60 the same speed covers twice as many
  // degrees going east as going north.
  return Matrix(kStateRows, 1,
                std::array{fix.latitudeDegrees, fix.longitudeDegrees, rate * std::cos(course),
                           rate * std::sin(course) / std::cos(toRadians(fix.latitudeDegrees))});
}

}  // namespace

void VelocityFilter::start(const LocationRaw& fix) {
  kalman_.init(stateOf(fix), Matrix(kStateRows, kStateRows, kInitialCovariance) * kInitialCovarianceScale);
}

Velocity VelocityFilter::filter(const LocationRaw& fix, double elapsedSec, const Conditions& conditions) {
  const Noise noise = chooseNoise(fix, conditions);

  Matrix transition = Matrix::identity(kStateRows);
  transition(kLatitude, kNorthRate) = elapsedSec;
  transition(kLongitude, kEastRate) = elapsedSec;
  // The process noise is added once per fix, however long the gap before it was.
  kalman_.predict(transition, noise.process.diagonal());

  // The longitude is shifted by whole turns to lie nearest the state: with the state at 179.9 and
  // a fix at -179.9, 359.8 / 360 rounds to 1 and the fix counts as 180.1. The state's longitude
  // can therefore leave the range of ±180.
  Matrix measurement = stateOf(fix);
  // Crossing the date line is one more step, not a trip round the world.
  measurement(kLongitude, 0) += 360 * std::round((kalman_.state()(kLongitude, 0) - fix.longitudeDegrees) / 360);
  // With the position rows alone, the rates are still corrected, through their covariance with the
  // position.
  const int rows = noise.measuresVelocity ? kStateRows : kPositionRows;
  kalman_.correct(measurement.split(0, 0, rows, 1), Matrix::identityRectangular(rows, kStateRows),
                  noise.measurement.diagonal().split(0, 0, rows, rows));
  return velocityAt(fix.latitudeDegrees);
}

Velocity VelocityFilter::velocityAt(double latitudeDegrees) const {
  const Matrix& state = kalman_.state();
  const double north = toRadians(state(kNorthRate, 0)) * kEarthRadiusMeters;
  const double east = toRadians(state(kEastRate, 0)) * std::cos(toRadians(latitudeDegrees)) * kEarthRadiusMeters;
  const double speed = std::hypot(north, east);
  if (speed <= kCourselessSpeed) {
    // The course keeps its default of -1, which means unknown.
    return {.speed = speed};
  }
  const double course = toDegrees(std::atan2(east, north));
  // atan2 answers from -180 to 180, so due west comes as -90 and leaves as 270.
  return {speed, course < 0 ? course + 360 : course};
}

}  // namespace velora::engine

#include "platform/simulation/traces/simulated_runner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velora::platform {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegreesPerRadian = 360 / kTurn;
constexpr double kMetersPerDegree = 111195;

// The Tiergarten in Berlin: a lap of about 2.5 km stays on the green of a map.
constexpr double kParkLatitudeDegrees = 52.5140;
constexpr double kParkLongitudeDegrees = 13.3640;
constexpr double kParkAltitudeMeters = 36;
constexpr double kHillMeters = 4;
constexpr double kEastRadiusMeters = 490;
constexpr double kNorthRadiusMeters = 255;
constexpr int kLapPoints = 2048;

constexpr double kMeanSpeed = 1000.0 / 300;
// With this step the engine's table for a runner of average build gives the same pace indoors.
constexpr double kMeanStepSec = 0.366;
// A runner speeds up by longer steps as much as by quicker ones.
constexpr double kCadenceShareOfSurge = 0.5;

// The receiver's error wanders slowly rather than jumping from fix to fix.
constexpr double kDriftMeters = 0.8;
constexpr double kHorizontalAccuracyMeters = 5;
constexpr double kVerticalAccuracyMeters = 8;

struct Surge {
  double shareOfSpeed;
  double periodSec;
};
// Periods that share no rhythm with the lap, so that no two laps are coloured alike.
constexpr Surge kSurges[] = {{0.05, 430}, {0.025, 97}};

struct Offset {
  double eastMeters;
  double northMeters;
};

/// An oval with a few bends in it.
Offset pathAt(double angle) {
  const double bends = 1 + 0.10 * std::sin(3 * angle + 1) + 0.04 * std::sin(5 * angle);
  return {kEastRadiusMeters * bends * std::cos(angle), kNorthRadiusMeters * bends * std::sin(angle)};
}

/// How far the runner is ahead of an even pace.
double leadSecAt(double sec) {
  double lead = 0;
  for (const auto [share, period] : kSurges) {
    lead += share * period / kTurn * (1 - std::cos(kTurn * sec / period));
  }
  return lead;
}

}  // namespace

SimulatedRunner::SimulatedRunner() : lapMeters_{0} {
  for (int point = 1; point <= kLapPoints; ++point) {
    const Offset from = pathAt(kTurn * (point - 1) / kLapPoints);
    const Offset to = pathAt(kTurn * point / kLapPoints);
    const double hop = std::hypot(to.eastMeters - from.eastMeters, to.northMeters - from.northMeters);
    lapMeters_.push_back(lapMeters_.back() + hop);
  }
}

double SimulatedRunner::metersAt(double sec) {
  return kMeanSpeed * (sec + leadSecAt(sec));
}

double SimulatedRunner::stepsAt(double sec) {
  return (sec + kCadenceShareOfSurge * leadSecAt(sec)) / kMeanStepSec;
}

std::optional<PositionFix> SimulatedRunner::fixAfter(double sec) const {
  const double t = std::max(std::floor(sec) + 1, 0.0);
  const double angle = lapAngleAt(metersAt(t));
  const Offset here = pathAt(angle);
  const Offset ahead = pathAt(angle + kTurn / kLapPoints);
  const double course = std::atan2(ahead.eastMeters - here.eastMeters, ahead.northMeters - here.northMeters);
  const double north = here.northMeters + kDriftMeters * std::sin(t / 7);
  const double east = here.eastMeters + kDriftMeters * std::sin(t / 11);
  const double metersPerDegreeEast = kMetersPerDegree * std::cos(kParkLatitudeDegrees / kDegreesPerRadian);
  return PositionFix{.utcSec = t,
                     .latitudeDegrees = kParkLatitudeDegrees + north / kMetersPerDegree,
                     .longitudeDegrees = kParkLongitudeDegrees + east / metersPerDegreeEast,
                     .altitudeMeters = kParkAltitudeMeters + kHillMeters * std::sin(2 * angle),
                     .horizAccuracyMeters = kHorizontalAccuracyMeters,
                     .vertAccuracyMeters = kVerticalAccuracyMeters,
                     .speed = metersAt(t + 0.5) - metersAt(t - 0.5),
                     .course = std::fmod(course * kDegreesPerRadian + 360, 360)};
}

// An upright phone on the upper arm: once a step the body bounces, brakes and pushes off, and once a stride the arm
// swings. Any gentler, and the engine would take it for a walk, where steps this quick are not believed.
std::optional<AccelerationSample> SimulatedRunner::sampleAt(double sec) const {
  const double step = kTurn * stepsAt(sec);
  const double stride = step / 2;
  return AccelerationSample{.timestamp = sec,
                            .x = 0.10 + 0.25 * std::sin(stride),
                            .y = -0.98 - 1.10 * std::sin(step) + 0.20 * std::cos(2 * step),
                            .z = -0.15 + 0.60 * std::cos(step)};
}

double SimulatedRunner::lapAngleAt(double meters) const {
  const double intoLap = std::fmod(meters, lapMeters_.back());
  const auto next = std::ranges::upper_bound(lapMeters_, intoLap);
  const auto previous = std::prev(next);
  const double fraction = (intoLap - *previous) / (*next - *previous);
  return kTurn * (static_cast<double>(previous - lapMeters_.begin()) + fraction) / kLapPoints;
}

}  // namespace velora::platform

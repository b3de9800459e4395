/*
 * Builds the table of limits for all user modes at compile time and hands out the set in force. A
 * row of kMovements holds what sets one mode apart, and paramsFor expands it into a full
 * LocationParams, converting miles per hour to meters per second and adding the limits that modes
 * share. The mode's number is the index into the table, so the order of the rows matters.
 */
#include "engine/location/location_parameters.h"

#include <array>
#include <cstddef>

namespace velora::engine {
namespace {

constexpr double mph(double milesPerHour) {
  return milesPerHour * 0.4470400004105615;
}

/// What differs between the sets.
struct Movement {
  double speedInMaxMph;
  double speedOutDeltaCapMph;
  double speedOutCapMph;
  double accelInMax;
  double elevationMax;
  double activeDistanceMinWithSteps;
  unsigned traits;
};

// Bits of Movement::traits, combined with |, so each new one needs a bit of its own.
constexpr unsigned kFlat = 1;
constexpr unsigned kSmooth = 2;
constexpr unsigned kSparse = 4;  // One fix and one point in five seconds.
constexpr unsigned kWideAccuracy = 8;

// Row 1 serves Walking and row 2 Running. A row missing at the end would still compile and leave a
// set full of zeros.
constexpr std::array<Movement, LocationParameters::kSetCount> kMovements{{
    {2400, 100, 750, 25, 12000, 10, 0},
    {30, 2, 7, 4, 8900, 5, 0},
    {60, 3, 20, 5, 8900, 5, 0},
    {120, 5, 55, 15, 5360, 10, 0},
    {500, 20, 160, 20, 5360, 10, 0},
    {100, 5, 30, 15, 5000, 10, kFlat | kSmooth | kSparse},
    {250, 10, 80, 15, 5000, 10, kFlat | kSmooth},
    {60, 5, 15, 5, 5000, 10, kFlat | kSmooth | kSparse},
    {80, 5, 20, 15, 5000, 10, kFlat | kSmooth | kSparse},
    {100, 10, 30, 15, 5000, 10, kSmooth | kSparse},
    {2400, 100, 750, 25, 12000, 10, kWideAccuracy},
    {300, 10, 100, 20, 8000, 10, 0},
    {300, 20, 100, 20, 5360, 10, 0},
    {300, 20, 100, 20, 5360, 10, 0},
    {120, 5, 40, 15, 5360, 10, 0},
}};

constexpr LocationParams paramsFor(const Movement& movement) {
  const bool sparse = movement.traits & kSparse;
  const bool wide = movement.traits & kWideAccuracy;
  // These initializers must keep the order in which LocationParams declares its fields. The first
  // limit, 1.25 mph, comes to about 0.56 m/s.
  return {.speedZeroMax = mph(1.25),
          .speedInMax = mph(movement.speedInMaxMph),
          .speedOutDeltaCap = mph(movement.speedOutDeltaCapMph),
          .speedOutCap = mph(movement.speedOutCapMph),
          .accelInMax = movement.accelInMax,
          .elevationMin = 0,
          .elevationMax = movement.elevationMax,
          .elevationIsFlat = (movement.traits & kFlat) != 0,
          .noisySpeedDelta = mph(30),
          .noisyAccel = 30,
          .extraSmoothingFlag = (movement.traits & kSmooth) != 0,
          .activeDistanceMin = 25,
          .activeDistanceMinWithSteps = movement.activeDistanceMinWithSteps,
          .rateControlInterSampleInput = sparse ? 5.0 : 0.64,
          .rateControlInterSampleOutput = sparse ? 5.0 : 2.0,
          .gpsAcquiringToNosignalSpeed = mph(1200),
          .gpsAcquiringToNosignalSpeedDelta = mph(60),
          .gpsAccuracyHorizMax = wide ? 500.0 : 200.0,
          .gpsAccuracyHorizBad = wide ? 500.0 : 200.0,
          .gpsAccuracyVertMax = wide ? 1000.0 : 250.0,
          .gpsAccuracyVertBad = wide ? 460.0 : 225.0,
          .gpsInterSampleDRMin = wide ? 4.0 : 2.0,
          .gpsInterSampleAcquiringEntry = wide ? 6.0 : 3.75,
          .gpsInterSampleActiveEntry = wide ? 5.0 : 2.5};
}

constexpr auto kSets = [] {
  std::array<LocationParams, LocationParameters::kSetCount> sets{};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    sets[i] = paramsFor(kMovements[i]);
  }
  return sets;
}();

}  // namespace

void LocationParameters::setUserMode(LocationUserMode mode) {
  // The cast turns a negative mode into a huge number, so one test rejects both ends, and active()
  // can index the table without checking again.
  if (static_cast<std::size_t>(mode) < kSets.size()) {
    mode_ = mode;
  }
}

const LocationParams& LocationParameters::active() const {
  return kSets[static_cast<std::size_t>(mode_)];
}

const LocationParams& LocationParameters::unrestricted() {
  return kSets.front();
}

}  // namespace velora::engine

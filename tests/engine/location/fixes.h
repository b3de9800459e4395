#pragma once

#include "engine/location/angles.h"
#include "engine/location/location_calculator.h"

namespace velora::engine {

constexpr double kStartUtcSec = 1'700'000'000;

/// An accurate fix `seconds` into a test, so many meters from where the equator meets the prime meridian.
inline LocationRaw fixAt(double seconds, double north, double east = 0, double speed = 3, double course = 0) {
  return {.utcSec = kStartUtcSec + seconds,
          .latitudeDegrees = toDegrees(north / kEarthRadiusMeters),
          .longitudeDegrees = toDegrees(east / kEarthRadiusMeters),
          .altitudeMeters = 100,
          .horizAccuracyMeters = 5,
          .vertAccuracyMeters = 10,
          .speed = speed,
          .course = course};
}

}  // namespace velora::engine

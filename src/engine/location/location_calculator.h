#pragma once

#include "engine/location/location_data.h"

namespace velora::engine {

/// The equatorial radius; distances are taken on a sphere of this size.
constexpr double kEarthRadiusMeters = 6378137.0;

enum class NavigationMode { GreatCircle = 0, RhumbLine = 1 };

/// Distances and bearings between places given in degrees. Identical places, and unknown modes, give 0.
struct LocationCalculator {
  /// The turn from course `from` to course `to`, within ±180°; -1 when either is unknown (negative).
  static double deltaCourse(double from, double to);

  static double timeDifference(const LocationRaw& from, const LocationRaw& to) { return to.utcSec - from.utcSec; }

  /// On a flat map centred on the first place: cheap, and precise over short hops.
  static double distanceMetersApprox(double lat1, double lon1, double lat2, double lon2);
  static double distanceMetersApprox(const LocationRaw& from, const LocationRaw& to);

  static double distanceMeters(double lat1, double lon1, double lat2, double lon2,
                               NavigationMode mode = NavigationMode::GreatCircle);
  static double distanceMeters(const LocationRaw& from, const LocationRaw& to,
                               NavigationMode mode = NavigationMode::GreatCircle);

  /// The initial bearing, in [0, 360).
  static double bearingDegrees(double lat1, double lon1, double lat2, double lon2,
                               NavigationMode mode = NavigationMode::GreatCircle);
};

}  // namespace velora::engine

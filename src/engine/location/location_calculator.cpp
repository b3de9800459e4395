/*
 * Works out turns, distances and bearings from coordinates in degrees. Most functions first turn
 * the two places into a Leg in radians, and the exact ones then choose a formula by navigation
 * mode. Distances are arcs on a sphere scaled by the earth's radius, whereas great-circle bearings
 * are iterated on a flattened ellipsoid. Nothing is kept between calls.
 */
#include "engine/location/location_calculator.h"

#include <cmath>
#include <numbers>

#include "engine/location/angles.h"

namespace velora::engine {
namespace {

using std::numbers::pi;

constexpr double kFlattening = 0.0033528106647474805;

// The bearing settles in a handful of passes, except between nearly opposite ends of the earth, where it never does.
constexpr int kMaxBearingPasses = 100;
constexpr double kSettledRadians = 1e-12;

/// Two places in radians, the difference in longitude taken the short way round.
struct Leg {
  Leg(double lat1Degrees, double lon1Degrees, double lat2Degrees, double lon2Degrees)
      : lat1(toRadians(lat1Degrees)),
        lat2(toRadians(lat2Degrees)),
        deltaLon(toRadians(lon2Degrees) - toRadians(lon1Degrees)) {
    // From 179° to -179° the plain difference is -358°; adding a full turn leaves 2° eastward
    // across the date line.
    if (deltaLon > pi) {
      deltaLon -= 2 * pi;
    } else if (deltaLon < -pi) {
      deltaLon += 2 * pi;
    }
  }

  bool isEmpty() const { return lat1 == lat2 && deltaLon == 0; }

  /// The difference in latitude as a Mercator chart stretches it.
  double deltaPsi() const { return std::log(std::tan(pi / 4 + lat2 / 2)) - std::log(std::tan(pi / 4 + lat1 / 2)); }

  double lat1;
  double lat2;
  double deltaLon;
};

double greatCircleArc(const Leg& leg) {
  const double cosine =
      std::sin(leg.lat1) * std::sin(leg.lat2) + std::cos(leg.lat1) * std::cos(leg.lat2) * std::cos(leg.deltaLon);
  return std::abs(cosine) >= 1 ? 0 : std::acos(cosine);
}

double rhumbLineArc(const Leg& leg) {
  const double deltaLat = std::abs(leg.lat2 - leg.lat1);
  // Along a meridian the slope below would divide by zero, and the arc is simply the difference in
  // latitude.
  if (leg.deltaLon == 0) {
    return deltaLat;
  }
  const double slope = leg.deltaPsi() / leg.deltaLon;
  // Along a parallel the last formula would multiply zero by infinity. The arc is the difference
  // in longitude shrunk by the cosine of the latitude: at 60°, 2° of longitude make 1° of arc.
  if (slope == 0) {
    return std::abs(leg.deltaLon) * std::cos(leg.lat1);
  }
  // The slope is the cotangent of the course, so the root equals one over the cosine of the course
  // and stretches the latitude difference to the length of the slanted line.
  return deltaLat * std::sqrt(1 + 1 / (slope * slope));
}

/// Vincenty's inverse method.
double ellipsoidBearing(const Leg& leg) {
  const double u1 = std::atan((1 - kFlattening) * std::tan(leg.lat1));
  const double u2 = std::atan((1 - kFlattening) * std::tan(leg.lat2));
  const double sinU1 = std::sin(u1);
  const double cosU1 = std::cos(u1);
  const double sinU2 = std::sin(u2);
  const double cosU2 = std::cos(u2);
  const auto east = [&](double lambda) { return cosU2 * std::sin(lambda); };
  const auto north = [&](double lambda) { return cosU1 * sinU2 - sinU1 * cosU2 * std::cos(lambda); };

  // Starts from the true difference in longitude and corrects it for the flattening until two
  // passes agree. If they never do, the value of the last pass is used.
  double lambda = leg.deltaLon;
  for (int pass = 0; pass < kMaxBearingPasses; ++pass) {
    const double sinSigma = std::hypot(east(lambda), north(lambda));
    // Leaves before the division by sinSigma below.
    if (sinSigma == 0) {
      break;
    }
    const double cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * std::cos(lambda);
    const double sigma = std::atan2(sinSigma, cosSigma);
    const double sinAlpha = cosU1 * east(lambda) / sinSigma;
    const double cosSqAlpha = 1 - sinAlpha * sinAlpha;
    // On a line along the equator cosSqAlpha is 0, and the term that would be divided by it is set
    // to 0.
    const double cos2SigmaM = cosSqAlpha > 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
    const double c = kFlattening / 16 * cosSqAlpha * (4 + kFlattening * (4 - 3 * cosSqAlpha));
    const double arc = sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM));
    const double previous = lambda;
    lambda = leg.deltaLon + (1 - c) * kFlattening * sinAlpha * arc;
    if (std::abs(lambda - previous) <= kSettledRadians) {
      break;
    }
  }
  return std::atan2(east(lambda), north(lambda));
}

// Maps the range of atan2, -180 to 180, onto the compass: -90 becomes 270.
double toCompassDegrees(double radians) {
  const double degrees = toDegrees(radians);
  // A hair west of north rounds to a full turn.
  return degrees < 0 ? std::fmod(degrees + 360, 360) : degrees;
}

}  // namespace

double LocationCalculator::deltaCourse(double from, double to) {
  if (from < 0 || to < 0) {
    return -1;
  }
  // From 350 to 10 the difference is -340, which becomes a right turn of 20; from 10 to 350 it
  // becomes -20.
  const double delta = to - from;
  if (delta > 180) {
    return delta - 360;
  }
  return delta < -180 ? delta + 360 : delta;
}

double LocationCalculator::distanceMetersApprox(double lat1, double lon1, double lat2, double lon2) {
  const Leg leg(lat1, lon1, lat2, lon2);
  // Longitude is scaled at the first latitude only, so swapping the places can change the result
  // slightly.
  const double x = leg.deltaLon * std::cos(leg.lat1);
  const double y = leg.lat2 - leg.lat1;
  return std::sqrt(x * x + y * y) * kEarthRadiusMeters;
}

double LocationCalculator::distanceMetersApprox(const LocationRaw& from, const LocationRaw& to) {
  return distanceMetersApprox(from.latitudeDegrees, from.longitudeDegrees, to.latitudeDegrees, to.longitudeDegrees);
}

double LocationCalculator::distanceMeters(double lat1, double lon1, double lat2, double lon2, NavigationMode mode) {
  const Leg leg(lat1, lon1, lat2, lon2);
  if (leg.isEmpty()) {
    return 0;
  }
  switch (mode) {
    case NavigationMode::GreatCircle:
      return greatCircleArc(leg) * kEarthRadiusMeters;
    case NavigationMode::RhumbLine:
      return rhumbLineArc(leg) * kEarthRadiusMeters;
  }
  return 0;
}

double LocationCalculator::distanceMeters(const LocationRaw& from, const LocationRaw& to, NavigationMode mode) {
  return distanceMeters(from.latitudeDegrees, from.longitudeDegrees, to.latitudeDegrees, to.longitudeDegrees, mode);
}

double LocationCalculator::bearingDegrees(double lat1, double lon1, double lat2, double lon2, NavigationMode mode) {
  const Leg leg(lat1, lon1, lat2, lon2);
  if (leg.isEmpty()) {
    return 0;
  }
  switch (mode) {
    case NavigationMode::GreatCircle:
      return toCompassDegrees(ellipsoidBearing(leg));
    case NavigationMode::RhumbLine:
      // A line of constant course is straight on a Mercator chart, so its two sides there give the
      // angle directly.
      return toCompassDegrees(std::atan2(leg.deltaLon, leg.deltaPsi()));
  }
  return 0;
}

}  // namespace velora::engine

/*
 * Converts between degrees, the unit-square Mercator map and view points, and between a zoom and
 * the degrees a view shows. The functions keep no state.
 */
#include "engine/display/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/location/angles.h"

namespace velora::engine {
namespace {

using std::numbers::pi;

constexpr double kTilePoints = 256;

double latitudeAt(double y) {
  // This inverts the y formula below: 0.5 gives the equator, and 0 gives about 85.05 degrees
  // north.
  return toDegrees(std::atan(std::sinh(pi - 2 * pi * y)));
}

}  // namespace

Point2F mapCalcGetNormalizedMercator(MapCoordinate coordinate) {
  const double phi = toRadians(coordinate.latitude);
  return {(coordinate.longitude + 180) / 360, 0.5 * (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi)};
}

MapCoordinate mapCalcGetLocationFromNormalizedMercator(Point2F point) {
  // Taking off the whole part wraps x around the world, so 1.25 becomes 0.25, which is 90° W.
  return {latitudeAt(point.y), 360 * (point.x - std::floor(point.x)) - 180};
}

double mapCalcGetWorldWidth(double zoom) {
  return kTilePoints * std::exp2(zoom);
}

double mapCalcGetViewportZoom(MapSpan span, ViewSize size) {
  double shareOfWorld = std::abs(span.longitudeDelta) / 360;
  if (size.width > 0) {
    // For example, 90 degrees in a view 512 points wide give 0.25 * 256 / 512 = 0.125, hence zoom
    // 3.
    shareOfWorld = shareOfWorld * kTilePoints / size.width;
  }
  return shareOfWorld > 0 ? std::max(0.0, std::log2(1 / shareOfWorld)) : 0;
}

MapSpan mapCalcGetViewportSpan(MapCoordinate center, double zoom, ViewSize size) {
  const double worldWidth = mapCalcGetWorldWidth(zoom);
  const double centerY = mapCalcGetNormalizedMercator(center).y;
  const double halfHeight = size.height / worldWidth / 2;
  // Both edges are converted separately because a degree of latitude changes its height with y.
  return {std::abs(latitudeAt(centerY - halfHeight) - latitudeAt(centerY + halfHeight)), 360 * size.width / worldWidth};
}

}  // namespace velora::engine

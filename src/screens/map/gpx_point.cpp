/*
 * Measures the distance between two route points from their latitudes and longitudes alone; the
 * stored speeds and distances play no part.
 */
#include "screens/map/gpx_point.h"

#include "engine/location/location_calculator.h"

namespace velora::screens {

double GPXPoint::distanceToPoint(const GPXPoint& other) const {
  return engine::LocationCalculator::distanceMeters(coordinate.latitude, coordinate.longitude,
                                                    other.coordinate.latitude, other.coordinate.longitude);
}

}  // namespace velora::screens

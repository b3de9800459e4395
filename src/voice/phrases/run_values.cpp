/*
 * Gives the meters in a unit, with anything but kilometers taken as miles.
 */
#include "voice/phrases/run_values.h"

#include "model/settings/units.h"

namespace velora::voice {

double metersPerUnit(model::VLDistanceUnits units) {
  return units == model::VLDistanceUnits::Kilometers ? model::kMetersPerKilometer : model::kMetersPerMile;
}

}  // namespace velora::voice

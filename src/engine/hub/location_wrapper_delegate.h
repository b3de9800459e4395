/*
 * The interface through which a location wrapper reports raw fixes and the points processed from
 * them.
 */
#pragma once

#include "engine/location/location_data.h"

namespace velora::engine {

class LocationWrapperDelegate {
public:
  virtual ~LocationWrapperDelegate() = default;

  virtual void didUpdateLocationRaw(const LocationRaw& fix) = 0;
  virtual void didUpdateLocation(const LocationData& point) = 0;
};

}  // namespace velora::engine

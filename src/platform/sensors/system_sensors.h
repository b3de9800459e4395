#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// The machine's own sensors; null for one that it lacks.
std::unique_ptr<PositionSource> makeSystemPositionSource();
std::unique_ptr<AccelerationSource> makeSystemAccelerationSource();

}  // namespace velora::platform

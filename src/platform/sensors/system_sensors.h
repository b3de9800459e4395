#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// The machine's location service. Without one, each start fails as `Missing`.
std::unique_ptr<PositionSource> makeSystemPositionSource();
/// Whether the machine's location service is there to answer.
bool systemPositionSourceAnswers();
/// The machine's accelerometer; null for a machine that lacks one.
std::unique_ptr<AccelerationSource> makeSystemAccelerationSource();

}  // namespace velora::platform

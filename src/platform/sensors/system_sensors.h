#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// The machine's location service. Without one, each start fails as `Missing`.
std::unique_ptr<PositionSource> makeSystemPositionSource();
/// Whether the machine's location service is there to answer: it says that it can tell where the machine is, or has
/// not said within a moment, as one that hangs. Holds the caller for that moment at most.
bool systemPositionServiceIsThere();
/// The kernel's IIO accelerometer, else Qt's where Qt has a real one. Null also when the machine has one that cannot
/// be used, and `problem` then says why.
std::unique_ptr<AccelerationSource> makeSystemAccelerationSource(QString& problem);

}  // namespace velora::platform

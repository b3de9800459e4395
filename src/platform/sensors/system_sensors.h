#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// The machine's own sensors; null for one that it lacks.
std::unique_ptr<PositionSource> makeSystemPositionSource();
/// The kernel's IIO accelerometer, else Qt's where Qt has a real one. Null also when the machine has one that cannot
/// be used, and `problem` then says why.
std::unique_ptr<AccelerationSource> makeSystemAccelerationSource(QString& problem);

}  // namespace velora::platform

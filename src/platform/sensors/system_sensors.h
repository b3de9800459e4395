#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// The machine's location service. Without one, each start fails as `Missing`.
std::unique_ptr<PositionSource> makeSystemPositionSource();
/// Whether the machine's location service is there to answer.
bool systemPositionSourceAnswers();
/// The kernel's IIO accelerometer, else Qt's where Qt has a real one. Null also when the machine has one that cannot
/// be used, and `problem` then says why.
std::unique_ptr<AccelerationSource> makeSystemAccelerationSource(QString& problem);

}  // namespace velora::platform

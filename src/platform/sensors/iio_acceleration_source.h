#pragma once

#include <memory>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// Where the kernel shows its IIO devices.
inline constexpr QStringView kKernelIioRoot = u"/sys/bus/iio/devices";

/// Where the device nodes of the tree at `root` are: /dev for the kernel's own tree, and for any other the folder
/// `dev` beside it, so that a test can lay out `T/devices/iio:device0` and put a FIFO at `T/dev/iio:device0`.
QString iioNodeFolder(const QString& root);

/// The accelerometer of the IIO tree at `root`. It reads the device's buffered interface on a thread of its own, dated
/// by the kernel, when it can enable it, and otherwise polls the raw counts at the interval off the main thread, where
/// counts refused for a moment are skipped. Samples come on the main thread, a few at a time. Null when the tree has no
/// accelerometer, and also, with `problem` saying why, when it has one that cannot be used.
std::unique_ptr<AccelerationSource> makeIioAccelerationSource(const QString& root, QString& problem);

}  // namespace velora::platform

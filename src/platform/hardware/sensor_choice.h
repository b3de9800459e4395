#pragma once

#include <memory>

#include "platform/date.h"
#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

struct Options;

/// The sensors that the options ask for; null for one that the device then lacks.
struct SensorChoice {
  std::unique_ptr<PositionSource> position;
  std::unique_ptr<AccelerationSource> acceleration;
  bool usesSimulatedRunner = false;
  /// Why the accelerometer that the device has cannot be used.
  QString accelerometerProblem;
  /// The IIO tree in which an accelerometer that was missing or unreadable at the start is looked for again, as one
  /// may be loaded, or made readable, later. Empty where none is looked for: a trace or the simulated runner stands in
  /// for it, and a launch keeps its sensors.
  QString lateAccelerometerRoot;
  /// Which of the two are the machine's own and were there at the start.
  bool hasRealPositions = false;
  bool hasRealAcceleration = false;
};

/// A trace always stands in for its own sensor, and so does the tree of `--iio-dir` for the accelerometer. `--sensors`
/// says where the others come from. Without it, a replay has no others; and with no trace either, the machine's
/// sensors serve if its location service is there to answer or it has an accelerometer, even one that cannot be read,
/// else the simulated runner; beside an accelerometer, its location service serves even while it is not there, as it
/// may start later. Only a clock that keeps real time gets the machine's. Throws `StartupError` for a bad trace.
SensorChoice chooseSensors(const Options& options, Date traceStart);

/// The window's title, which says which sensors are real, or that the simulated runner stands in for them.
QString windowTitle(const SensorChoice& choice);

}  // namespace velora::platform

#pragma once

#include <optional>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

// A track is a function of the seconds since its start and keeps no place of its own, so that a replay can go on at
// any moment, even in another process.

class PositionTrack {
public:
  virtual ~PositionTrack() = default;

  /// The first fix later than `sec`, with `utcSec` counted from the track's start; none after the end.
  virtual std::optional<PositionFix> fixAfter(double sec) const = 0;
};

class MotionTrack {
public:
  virtual ~MotionTrack() = default;

  /// What an accelerometer reads at `sec`; none while it delivers nothing.
  virtual std::optional<AccelerationSample> sampleAt(double sec) const = 0;
};

}  // namespace velora::platform

#pragma once

#include <vector>

#include "platform/simulation/traces/tracks.h"

namespace velora::platform {

/// Runs laps of a park for ever, at about 5:00 per km with easy and brisk stretches, the same way every time.
class SimulatedRunner : public PositionTrack, public MotionTrack {
public:
  SimulatedRunner();

  std::optional<PositionFix> fixAfter(double sec) const override;
  std::optional<AccelerationSample> sampleAt(double sec) const override;

  /// The truth that the engine's figures can be held against.
  static double metersAt(double sec);
  static double stepsAt(double sec);

private:
  /// How far round the lap the runner is after this distance, in radians.
  double lapAngleAt(double meters) const;

  /// The way from the start to each of the evenly spaced angles; the last is the whole lap.
  std::vector<double> lapMeters_;
};

}  // namespace velora::platform

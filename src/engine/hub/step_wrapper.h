#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "engine/motion/motion_types.h"

namespace velora::engine {

/// Decides whether the user is stepping. It starts with the first step, and ends only some seconds after the motion
/// engine has left step mode, so that a kerb or a change of gait is no stop.
class StepWrapper {
public:
  /// Hears of each change, with its time on the engine's relative clock, or 0 for now.
  using SteppingStateHandler = std::function<void(bool isStepping, std::uint32_t relTimeMs)>;

  StepWrapper(std::function<bool()> maybeStillStepping, SteppingStateHandler onSteppingState);

  void stepMeasurement(const StepMeasurement& step);
  void stepNotification(StepNotification notification);
  /// To be called once a second.
  void updateTime(double utcSec);

  /// Meters per second over the last 15 s of steps.
  double speedAverage() const;

private:
  struct Step {
    double relTimeMs;
    double metersPerSec;
  };

  std::function<bool()> maybeStillStepping_;
  SteppingStateHandler onSteppingState_;
  /// The newest first.
  std::deque<Step> steps_;
  double timeUtcSec_ = 0;
  std::optional<double> idleSinceUtcSec_;
  bool isStepping_ = false;
};

}  // namespace velora::engine

/*
 * Hands counted steps, changes of stepping and gaps in the samples to a listener.
 */
#pragma once

namespace velora::engine {

/// A counted step, dated by the wall clock.
struct StepInfo {
  double detectionTime = 0;
  double distanceMeters = 0;
  double durationSecs = 0;
  int calories = 0;
};

class CoreWrapperStepDelegate {
public:
  virtual ~CoreWrapperStepDelegate() = default;

  virtual void didDetectStep(const StepInfo& info) = 0;
  virtual void didDetectSteppingState(bool isStepping, double detectionTimeUtcSec) = 0;
  // Comes with the first sample after a long gap, once step detection has been reset.
  virtual void accelLapsedForInterval(double seconds) = 0;
  virtual void motionSamplesStarted() = 0;
  virtual void motionSamplesEnded() = 0;
};

}  // namespace velora::engine

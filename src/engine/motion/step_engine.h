#pragma once

#include "engine/motion/orientation_engine.h"
#include "engine/motion/step_detector.h"

namespace velora::engine {

/// The gate of the two detectors that see every single step.
class StepEngine : public StepDetector {
protected:
  // The filtered magnitude, and the excursion of the magnitude, of a hard run.
  static constexpr int kHardRunMagnitude = 451;
  static constexpr int kHardRunExcursion = 321;

  StepEngine(MotionContext& context, const SensorEngine& sensor, const OrientationEngine& orientation, int type);

  /// The detector's own test of its signal.
  virtual bool checkStep() const = 0;

private:
  bool validate() final;
  int rhythmicMinimumUs() const final;
  void adaptMinCadence();

  const OrientationEngine& orientation_;
  const int type_;
  int prevStepTimeUs_ = 0;
};

}  // namespace velora::engine

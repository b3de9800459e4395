#pragma once

#include "engine/motion/sample_ring.h"
#include "engine/motion/step_engine.h"

namespace velora::engine {

/// Sees a step when the magnitude of the filtered vector falls through its own running mean.
class StepEngineType1 final : public StepEngine {
public:
  StepEngineType1(MotionContext& context, const SensorEngine& sensor, const OrientationEngine& orientation)
      : StepEngine(context, sensor, orientation, kType1) {}

private:
  void readSignal() override;
  bool checkStep() const override;

  SampleRing<4> magnitudes_;
};

}  // namespace velora::engine

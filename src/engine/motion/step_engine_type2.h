#pragma once

#include "engine/motion/sample_ring.h"
#include "engine/motion/step_engine.h"

namespace velora::engine {

/// Sees a step when the smoothed dominant axis rises through its gravity level.
class StepEngineType2 final : public StepEngine {
public:
  StepEngineType2(MotionContext& context, const SensorEngine& sensor, const OrientationEngine& orientation);

  void init() override;

private:
  void readSignal() override;
  bool checkStep() const override;
  int crossingLevel() const;

  /// Signed so that gravity is positive.
  SampleRing<3> signal_;
  SampleRing<3> gravity_;
};

}  // namespace velora::engine

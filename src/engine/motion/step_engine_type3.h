#pragma once

#include <cstdint>

#include "engine/motion/orientation_engine.h"
#include "engine/motion/sample_ring.h"
#include "engine/motion/step_detector.h"

namespace velora::engine {

/// Sees a stride, which is two steps, when the horizontal swing of an arm or leg crosses zero upward.
class StepEngineType3 final : public StepDetector {
public:
  StepEngineType3(MotionContext& context, const SensorEngine& sensor, const OrientationEngine& orientation);

  void init() override;

private:
  static constexpr int kSmoothedSamples = 8;

  void readSignal() override;
  bool validate() override;
  int rhythmicMinimumUs() const override;
  int horizontalSwing() const;

  const OrientationEngine& orientation_;
  SampleRing<kSmoothedSamples> swings_;
  SampleRing<3> signal_;
  int runningPeak_ = 0;
  int lastWindowPeak_ = 0;
  std::uint32_t windowStartMs_ = 0;
};

}  // namespace velora::engine

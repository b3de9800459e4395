#pragma once

#include <cstdint>
#include <optional>

#include "engine/motion/motion_context.h"
#include "engine/motion/sensor_engine.h"

namespace velora::engine {

/// Works out how the phone is held, in whole degrees, and reports each settled orientation as a gesture.
class OrientationEngine {
public:
  OrientationEngine(MotionContext& context, const SensorEngine& sensor) : context_(context), sensor_(sensor) {}

  void init();
  void process();

  int getYaw() const { return yaw_; }
  /// Held in front of the runner, as if to read it.
  bool isViewableAngle() const { return viewableAngle_; }

private:
  Gesture measuredOrientation() const;
  void debounce(Gesture measured);
  void checkFlip();

  MotionContext& context_;
  const SensorEngine& sensor_;
  std::uint16_t evaluationTick_ = 0;
  int pitch_ = 0;
  int roll_ = 0;
  int yaw_ = 0;
  bool viewableAngle_ = false;

  Gesture orientation_ = Gesture::None;
  std::optional<Gesture> pending_;
  std::uint16_t pendingTick_ = 0;
  std::optional<std::uint16_t> turnedFaceDownTick_;
};

}  // namespace velora::engine

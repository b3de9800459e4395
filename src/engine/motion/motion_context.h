#pragma once

#include <array>
#include <functional>

#include "engine/motion/motion_clock.h"
#include "engine/motion/motion_event_queue.h"
#include "engine/motion/motion_types.h"

namespace velora::engine {

/// The tuning registers' indices.
inline constexpr int kType2LevelOffsetRegister = 0;
inline constexpr int kEntryThresholdRegister = 1;

/// What the motion engine's modules share: the clock, the event queue, the tuning registers and the way out.
struct MotionContext {
  MotionClock clock;
  MotionEventQueue events;
  std::array<int, 2> registers{30, 10};

  std::function<void(StepNotification)> onStepNotification;
  std::function<void(Gesture)> onGesture;
  std::function<void(const StepMeasurement&)> onStepMeasurement;

  void callStepNotification(StepNotification notification) const {
    if (onStepNotification) {
      onStepNotification(notification);
    }
  }

  void callGestureNotification(Gesture gesture) const {
    if (onGesture) {
      onGesture(gesture);
    }
  }

  void callStepMeasurementHandler(const StepMeasurement& step) const {
    if (onStepMeasurement) {
      onStepMeasurement(step);
    }
  }
};

}  // namespace velora::engine

/*
 * Turns samples of varying interval into a steady tick, filters them and runs the modules on every
 * second tick. A run advances the clock, feeds the sensor engine, lets the detectors and the
 * orientation engine work on its signals, and then hands queued events to the detectors, the
 * motion processor and the storage processor, in that order. The power state decides how much of
 * this happens: asleep, the input filter, the timers and the events go on, but sensing and
 * detection pause.
 */
#include "engine/motion/motion_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace velora::engine {
namespace {

// The input is low-passed at 80 Hz and the modules see every second value. All their constants assume that 40 Hz.
constexpr std::int32_t kTickUs = 12'500;
constexpr std::int32_t kProcessingIntervalUs = 2 * kTickUs;
constexpr std::int32_t kMinuteUs = 60'000'000;

// An eighth of a g: more than sensor noise, less than any step.
constexpr int kMotionCounts = 31;
constexpr std::int32_t kWakingUs = 500'000;
constexpr int kShortIdleTicks = 77;
// The first boundary may come right after the last motion; the second guarantees a whole minute of rest.
constexpr int kIdleMinutesToSleep = 2;

// A second of zeros runs down the sensor engine's slow filters, which its initialisation leaves alone.
constexpr int kFlushSamples = 40;

}  // namespace

MotionEngine::PowerState MotionEngine::process(const MotionSample& sample) {
  // The remainder carries over and may be negative. From 0, samples 20,000 µs apart leave −5,000
  // after two ticks, −10,000 after two more, then −2,500 after one, so the ticks keep pace with
  // the input on average.
  frame_.unconsumedUs += std::max(sample.intervalUs, 0);
  while (frame_.unconsumedUs > 0) {
    frame_.unconsumedUs -= kTickUs;
    tick({sample.x, sample.y, sample.z});
  }
  return frame_.state;
}

void MotionEngine::reset(std::uint8_t flags) {
  if (flags & ResetRelativeClock) {
    context_.clock.relTimeMs = 0;
  }
  if (flags & ResetModules) {
    // A module reset already restarts step detection, hence the else.
    resetModules();
  } else if (flags & ResetSteps) {
    restartStepDetection();
  }
  storage_.reset(flags);
}

void MotionEngine::setStepMeasurementHandler(std::function<void(const StepMeasurement&)> handler) {
  context_.onStepMeasurement = std::move(handler);
}

void MotionEngine::setStepNotificationHandler(std::function<void(StepNotification)> handler) {
  context_.onStepNotification = std::move(handler);
}

void MotionEngine::setGestureNotificationHandler(std::function<void(Gesture)> handler) {
  context_.onGesture = std::move(handler);
}

int MotionEngine::getRegister(int index) const {
  return index >= 0 && index < std::ssize(context_.registers) ? context_.registers[index] : 0;
}

void MotionEngine::tick(const AxisCounts& input) {
  context_.clock.nowUs += kTickUs;
  frame_.storageTimerUs += kTickUs;
  frame_.idleTimerUs += kTickUs;
  frame_.sinceProcessedUs += kTickUs;

  AxisCounts smoothed{};
  for (int axis = 0; axis < kAxisCount; ++axis) {
    frame_.input[axis].add(input[axis]);
    smoothed[axis] = frame_.input[axis].value();
  }
  if (frame_.sinceProcessedUs >= kProcessingIntervalUs) {
    runModules(smoothed, std::exchange(frame_.sinceProcessedUs, 0));
  }
}

void MotionEngine::runModules(const AxisCounts& sample, int intervalUs) {
  context_.clock.advanceRelative(intervalUs);
  updateWaking(sample, intervalUs);
  // Asleep, the long averages stay frozen, so updateWaking measures a jolt against the level from
  // before the sleep.
  if (frame_.state != PowerState::Asleep) {
    sensor_.process(sample);
  }
  if (frame_.storageTimerUs >= kMinuteUs) {
    frame_.storageTimerUs %= kMinuteUs;
    context_.events.send(MotionEvent::Minute);
  }
  if (frame_.state == PowerState::Active || frame_.state == PowerState::ShortIdle) {
    detect(intervalUs);
  }
  countIdleMinutes();
  context_.events.dispatch([this](MotionEvent event) { dispatch(event); });
  if (frame_.state == PowerState::Active && context_.clock.shortTicksSince(lastMotionTick_) >= kShortIdleTicks) {
    frame_.state = PowerState::ShortIdle;
  }
}

void MotionEngine::updateWaking(const AxisCounts& sample, int intervalUs) {
  if (frame_.state == PowerState::Asleep) {
    const int axis = sensor_.getDominantAxis();
    if (std::abs(std::abs(sample[axis]) - std::abs(sensor_.getLongAvg(axis))) >= kMotionCounts) {
      frame_.state = PowerState::Waking;
      frame_.wakingUs = 0;
    }
  } else if (frame_.state == PowerState::Waking) {
    frame_.wakingUs += intervalUs;
    if (frame_.wakingUs > kWakingUs) {
      frame_.state = PowerState::Active;
      // Restarts the stillness count; a tick left from before the sleep could send the engine to
      // ShortIdle within this same run.
      lastMotionTick_ = context_.clock.tick();
    }
  }
}

void MotionEngine::detect(int intervalUs) {
  if (sensor_.getMaxExcursion() >= kMotionCounts) {
    frame_.state = PowerState::Active;
    frame_.idleMinutes = 0;
    lastMotionTick_ = context_.clock.tick();
  }
  for (StepDetector* detector : detectors()) {
    detector->process(intervalUs);
  }
  // Runs after the detectors, so during their pass it still holds the previous run's result.
  orientation_.process();
}

void MotionEngine::countIdleMinutes() {
  // Strictly past the minute, so this boundary falls one run after the Minute event, whose timer
  // passes at equality.
  if (frame_.idleTimerUs <= kMinuteUs) {
    return;
  }
  frame_.idleTimerUs %= kMinuteUs;
  // If motion ends 50 s into a minute, sleep comes at the second boundary, about 70 s later.
  // Asleep, nothing is counted, but the timer above still wraps and keeps its phase.
  if (frame_.state != PowerState::Asleep && ++frame_.idleMinutes >= kIdleMinutesToSleep) {
    frame_.state = PowerState::Asleep;
    frame_.idleMinutes = 0;
  }
}

void MotionEngine::dispatch(MotionEvent event) {
  if (event == MotionEvent::Type1Step || event == MotionEvent::Type2Step) {
    frame_.idleMinutes = 0;
  }
  for (StepDetector* detector : detectors()) {
    detector->handleEvent(event);
  }
  processor_.handleEvent(event);
  storage_.handleEvent(event);
}

void MotionEngine::resetModules() {
  for (int i = 0; i < kFlushSamples; ++i) {
    sensor_.process({});
  }
  // Back to Waking with the timers at 0. lastMotionTick_ is not part of the frame, but it is
  // written again on the way to Active.
  frame_ = {};
  context_.clock.nowUs = 0;
  sensor_.init();
  orientation_.init();
  shake_ = {};
  tap_ = {};
  restartStepDetection();
  // Comes last, so that events queued before or during the reset do not reach the restarted
  // modules.
  context_.events.clear();
}

void MotionEngine::restartStepDetection() {
  for (StepDetector* detector : detectors()) {
    detector->init();
  }
  processor_.init();
}

}  // namespace velora::engine

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/motion/gesture_state.h"
#include "engine/motion/motion_context.h"
#include "engine/motion/motion_processor.h"
#include "engine/motion/orientation_engine.h"
#include "engine/motion/sensor_engine.h"
#include "engine/motion/step_engine_type1.h"
#include "engine/motion/step_engine_type2.h"
#include "engine/motion/step_engine_type3.h"
#include "engine/motion/storage_processor.h"

namespace velora::engine {

/// Turns accelerometer samples of any rate into counted steps, in integer arithmetic and without allocating.
///
/// Samples are resampled to 40 Hz for the sensor engine; three detectors watch its signals; the motion processor
/// believes one of them and credits its steps to the storage processor, which measures and reports them.
/// Use it from one thread. Handlers run inside `process` and may query the engine, but not feed or reset it.
class MotionEngine {
public:
  enum class PowerState {
    /// After two minute boundaries without motion: only watches for a jolt.
    Asleep = 0,
    /// For half a second, while the filters fill.
    Waking = 1,
    Active = 2,
    /// Still for five seconds, but detecting as when active.
    ShortIdle = 3,
  };

  MotionEngine() = default;
  MotionEngine(const MotionEngine&) = delete;
  MotionEngine& operator=(const MotionEngine&) = delete;

  /// A negative interval counts as 0.
  PowerState process(const MotionSample& sample);
  /// Takes `MotionResetFlags`; use `ResetAll` before the first sample and after a gap. Handlers and calibration stay.
  void reset(std::uint8_t flags);

  void setStepMeasurementHandler(std::function<void(const StepMeasurement&)> handler);
  void setStepNotificationHandler(std::function<void(StepNotification)> handler);
  void setGestureNotificationHandler(std::function<void(Gesture)> handler);
  /// Rows go from the slowest cadence to the fastest. False for a row outside 0 … 31.
  bool setCalibrationRowEntry(int row, const CalibrationRow& entry) { return storage_.setCalibrationRow(row, entry); }

  /// 0 for an unknown register.
  int getRegister(int index) const;
  std::uint16_t getClockTick() const { return context_.clock.tick(); }
  std::uint32_t getRelativeTimeUs() const { return context_.clock.nowUs; }
  std::uint32_t getRelativeTimeMs() const { return context_.clock.relTimeMs; }

  const SensorEngine& getSensorEngine() const { return sensor_; }
  const OrientationEngine& getOrientationEngine() const { return orientation_; }
  const StorageProcessor& getStorageProcessor() const { return storage_; }
  const MotionProcessor& getMotionProcessor() const { return processor_; }

private:
  static constexpr int kInputWeight = 267;

  /// The frame's own state: what a full reset starts afresh.
  struct Frame {
    PowerState state = PowerState::Waking;
    std::array<LowPass<kInputWeight>, kAxisCount> input;
    /// Input time that no tick has consumed yet; negative when the last tick ran ahead.
    std::int32_t unconsumedUs = 0;
    std::int32_t sinceProcessedUs = 0;
    std::int32_t wakingUs = 0;
    std::int32_t storageTimerUs = 0;
    std::int32_t idleTimerUs = 0;
    int idleMinutes = 0;
  };

  void tick(const AxisCounts& input);
  void runModules(const AxisCounts& sample, int intervalUs);
  void updateWaking(const AxisCounts& sample, int intervalUs);
  void detect(int intervalUs);
  void countIdleMinutes();
  void dispatch(MotionEvent event);
  void resetModules();
  void restartStepDetection();
  std::array<StepDetector*, kDetectorCount> detectors() { return {&type1_, &type2_, &type3_}; }

  MotionContext context_;
  Frame frame_;
  std::uint16_t lastMotionTick_ = 0;

  SensorEngine sensor_{context_};
  OrientationEngine orientation_{context_, sensor_};
  StepEngineType1 type1_{context_, sensor_, orientation_};
  StepEngineType2 type2_{context_, sensor_, orientation_};
  StepEngineType3 type3_{context_, sensor_, orientation_};
  ShakeEngine shake_;
  TapEngine tap_;
  StorageProcessor storage_{context_};
  MotionProcessor processor_{context_, sensor_, storage_};
};

}  // namespace velora::engine

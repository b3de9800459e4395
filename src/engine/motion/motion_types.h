#pragma once

#include <array>
#include <cstdint>

namespace velora::engine {

inline constexpr int kCountsPerG = 256;

/// One accelerometer reading, in counts.
struct MotionSample {
  /// Time since the previous sample.
  std::int32_t intervalUs = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
};

/// What one counted step was worth.
struct StepMeasurement {
  std::uint8_t cmPerStep = 0;
  /// Thousandths of a kilocalorie.
  std::uint8_t calPerStep = 0;
  std::uint32_t stepPeriodUs = 0;
  /// When it was taken, on the relative clock. Steps credited in arrears lie in the past, but never before 0.
  std::uint32_t relTimeMs = 0;
};

enum class StepNotification {
  LeftStepMode = 0,
  EnteredStepMode = 1,
  Interrupted = 2,
  /// A detection was counted in step mode. Steps credited on entry and re-entry do not send it.
  Counted = 3,
  /// Comes just before `LeftStepMode` when a change of gait, rather than a stop, ended step mode.
  Suspended = 4,
};

enum class Gesture {
  None = 0,
  EntryStepsLost = 8,
  // Not lying flat: named for the axis that gravity mostly lies along.
  NegativeX = 11,
  PositiveX = 12,
  PositiveY = 13,
  NegativeY = 14,
  FaceUp = 15,
  FaceDown = 16,
  /// Came to rest soon after being turned face down.
  Flipped = 21,
  EntryStepsDetected = 31,
};

/// What the engine's modules tell each other. Within a tick, lower codes are delivered first.
enum class MotionEvent {
  Minute = 0,
  Type2Step = 2,
  Type2Interrupted = 3,
  Type2Ended = 4,
  Type1Step = 5,
  Type1Interrupted = 6,
  Type1Ended = 7,
  Type3Stride = 8,
  Type3Interrupted = 9,
  Type3Ended = 10,
  LeftStepMode = 11,
  EnteredStepMode = 12,
  StepModeInterrupted = 13,
  LargeMagnitudeChange = 14,
  ModerateMagnitudeRise = 15,
  DominantAxisChanged = 16,
};
inline constexpr int kMotionEventCodes = 17;

enum class StepMode { NotCounting = 0, Counting = 1, Interrupted = 2 };

/// How a step detector reports.
struct DetectorEvents {
  MotionEvent step;
  MotionEvent interrupted;
  MotionEvent ended;
  int stepsPerDetection;
};

inline constexpr int kType1 = 0;
inline constexpr int kType2 = 1;
inline constexpr int kType3 = 2;
inline constexpr int kDetectorCount = 3;
inline constexpr std::array<DetectorEvents, kDetectorCount> kDetectorEvents{{
    {MotionEvent::Type1Step, MotionEvent::Type1Interrupted, MotionEvent::Type1Ended, 1},
    {MotionEvent::Type2Step, MotionEvent::Type2Interrupted, MotionEvent::Type2Ended, 1},
    {MotionEvent::Type3Stride, MotionEvent::Type3Interrupted, MotionEvent::Type3Ended, 2},
}};

/// Bits that select what a reset clears.
enum MotionResetFlags : std::uint8_t {
  /// The step counts; also restarts step detection.
  ResetSteps = 0x01,
  ResetDistance = 0x02,
  ResetCalories = 0x04,
  ResetMinuteSlots = 0x08,
  ResetActiveTime = 0x10,
  ResetRelativeClock = 0x20,
  /// Every module forgets the signal, as is needed after a gap in the samples.
  ResetModules = 0x80,
  ResetAll = 0xFF,
};

}  // namespace velora::engine

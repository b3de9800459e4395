#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/motion/cadence_tracker.h"
#include "engine/motion/motion_context.h"
#include "engine/motion/sensor_engine.h"
#include "engine/motion/storage_processor.h"

namespace velora::engine {

/// Decides when the user is walking or running and which detector to believe; the only place where steps are counted.
///
/// The first detector to deliver about ten detections in a row enters step mode, and those steps are credited in
/// arrears; so a walk of fewer steps counts nothing. From then on only that detector counts. After an interruption it
/// needs three detections to re-enter, and the gap is filled at the last cadence.
class MotionProcessor {
public:
  MotionProcessor(MotionContext& context, const SensorEngine& sensor, StorageProcessor& storage);

  void init();
  void handleEvent(MotionEvent event);

  /// Also while it is interrupted.
  bool isInStepMode() const { return state_ != StepMode::NotCounting; }
  /// Not in step mode, but a detector is most of the way there.
  bool isCountingInEntry() const;

private:
  /// Follows a suspension, for as long as steps keep coming: the user has changed gait rather than stopped.
  struct ForcedEntry {
    /// The next entry credits all the time since `lastCountedUs`, rather than only its own detections.
    bool fillsGap;
    std::uint32_t lastCountedUs;
    std::uint16_t lastStepTick;
  };

  void expireForcedEntry();
  void handleDetectorEvent(MotionEvent event);
  void handleWhileNotCounting(MotionEvent event);
  void handleWhileCounting(MotionEvent event);
  void handleWhileInterrupted(MotionEvent event);
  void announceTransition(StepMode from);

  void trackEntry(int detector, MotionEvent event);
  bool hasEntryProgress(int steps, int strides) const;
  void raiseEntryThreshold();
  int detectionsToEnter(int detector) const;
  void countEntryStep(int detector);
  void countStep();
  void reenter();
  void keepOnlyDetectionsOf(int detector);
  void storeSteps(std::uint8_t count);

  void exitStepMode();
  void suspendStepMode();

  std::uint32_t nowUs() const { return context_.clock.nowUs; }
  int baseEntryThreshold() const { return context_.registers[kEntryThresholdRegister]; }

  MotionContext& context_;
  const SensorEngine& sensor_;
  StorageProcessor& storage_;

  StepMode state_ = StepMode::NotCounting;
  /// The detector being counted, or the last one that was.
  std::optional<int> counter_;
  /// The detector that just lost step mode, and so must try harder to get it back.
  std::optional<int> handicapped_;
  /// Toward entry or re-entry.
  std::array<int, kDetectorCount> detections_{};
  /// Each detector's first detection toward entry; for the counted one, its last counted step.
  std::array<std::uint32_t, kDetectorCount> lastStepUs_{};
  int entryThreshold_ = 0;
  bool entryStepsDetected_ = false;
  std::optional<ForcedEntry> forcedEntry_;

  CadenceTracker cadence_;
  /// Credited since step mode was last entered or re-entered.
  std::uint32_t countedSteps_ = 0;
  int recentInterruptions_ = 0;
  /// The first detection toward re-entry, in units of 1024 µs.
  std::uint16_t reentryStart_ = 0;
};

}  // namespace velora::engine

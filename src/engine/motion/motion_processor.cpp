/*
 * Turns step detector events into credited steps with a state machine of three modes, driven one
 * event at a time through handleEvent. Out of step mode, detections_ gathers evidence for the
 * detectors side by side until countEntryStep picks one; then countStep credits its detections,
 * and reenter bridges an interruption. These methods leave the new mode in state_, and handleEvent
 * compares it with the old one at the end to announce the change. Steps reach storage through
 * storeSteps alone, which spaces them by cadence_, so the cadence has to be set first.
 */
#include "engine/motion/motion_processor.h"

#include <algorithm>
#include <cstdlib>

namespace velora::engine {
namespace {

// A second without a step is a stop, not a change of gait.
constexpr std::uint32_t kForcedEntryTicks = 16;

// Handling the phone can look like a few steps. When a jolt or a turn comes this far into an entry, it takes longer.
constexpr int kEntryPenalty = 5;
constexpr int kNearEntrySteps = 7;
constexpr int kNearEntryStrides = 4;
constexpr int kHalfEntrySteps = 6;
constexpr int kHalfEntryStrides = 3;
constexpr int kEntryGestureDetections = 4;

// From a standstill, two steps pass before the single-step detectors see any.
constexpr int kUnseenFirstSteps = 2;
// The stride detector can mistake running steps for strides, so it waits longer in strong or fast motion.
constexpr int kStrongStrideMagnitude = 226;
constexpr std::uint32_t kFastStepUs = 400'000;
constexpr int kFastStrideExtraDetections = 2;
// Type 1 is at its best in a hard run.
constexpr int kHardRunMagnitude = 451;

constexpr std::uint32_t kSettlingSteps = 5;
constexpr int kReentryDetections = 3;
constexpr std::uint32_t kReentryTimeUnitUs = 1024;
// A detector that keeps being interrupted after only a few steps is the wrong one.
constexpr int kMaxInterruptions = 3;
constexpr std::uint32_t kStepsThatForgiveInterruptions = 9;

/// Long intervals with strong motion mean that steps are being missed.
bool isImplausible(std::uint32_t cadenceUs, int filteredMagnitude) {
  // For example, 550'000 µs at a magnitude of 280 is plausible, since the first test needs more
  // than 300, but 650'000 µs at 280 meets the second.
  return (cadenceUs >= 510'000 && filteredMagnitude > 300) || (cadenceUs >= 620'000 && filteredMagnitude > 260);
}

}  // namespace

MotionProcessor::MotionProcessor(MotionContext& context, const SensorEngine& sensor, StorageProcessor& storage)
    : context_(context), sensor_(sensor), storage_(storage) {
  init();
}

void MotionProcessor::init() {
  cadence_ = {};
  counter_.reset();
  entryStepsDetected_ = false;
  detections_.fill(0);
  exitStepMode();
}

void MotionProcessor::handleEvent(MotionEvent event) {
  const StepMode before = state_;
  // Comes before the event is used, so that a step arriving after 16 ticks cannot revive a forced
  // entry that has run out.
  expireForcedEntry();

  // counter_ outlives step mode, so a moderate rise also counts as a change of gait while a new
  // entry builds up, if strides were counted last. After another detector it goes on to
  // handleDetectorEvent, where no detector claims it.
  const bool gaitChanged =
      event == MotionEvent::LargeMagnitudeChange || (event == MotionEvent::ModerateMagnitudeRise && counter_ == kType3);
  if (gaitChanged) {
    if (isInStepMode()) {
      suspendStepMode();
    } else if (isCountingInEntry()) {
      raiseEntryThreshold();
    }
  } else if (event == MotionEvent::DominantAxisChanged) {
    if (hasEntryProgress(kHalfEntrySteps, kHalfEntryStrides)) {
      raiseEntryThreshold();
    }
  } else {
    handleDetectorEvent(event);
  }

  if (state_ != before) {
    announceTransition(before);
  }
}

bool MotionProcessor::isCountingInEntry() const {
  return hasEntryProgress(kNearEntrySteps, kNearEntryStrides);
}

void MotionProcessor::expireForcedEntry() {
  if (forcedEntry_ && context_.clock.ticksSince(forcedEntry_->lastStepTick) >= kForcedEntryTicks) {
    forcedEntry_.reset();
    entryThreshold_ = baseEntryThreshold();
  }
}

void MotionProcessor::handleDetectorEvent(MotionEvent event) {
  if (event == MotionEvent::Type1Step && forcedEntry_) {
    forcedEntry_->lastStepTick = context_.clock.tick();
  }
  switch (state_) {
    case StepMode::NotCounting:
      handleWhileNotCounting(event);
      break;
    case StepMode::Counting:
      handleWhileCounting(event);
      break;
    case StepMode::Interrupted:
      handleWhileInterrupted(event);
      break;
  }
}

void MotionProcessor::handleWhileNotCounting(MotionEvent event) {
  for (int detector = 0; detector < kDetectorCount; ++detector) {
    trackEntry(detector, event);
  }
  const bool detected = std::ranges::max(detections_) >= kEntryGestureDetections;
  if (detected != entryStepsDetected_) {
    entryStepsDetected_ = detected;
    context_.callGestureNotification(detected ? Gesture::EntryStepsDetected : Gesture::EntryStepsLost);
  }
}

void MotionProcessor::handleWhileCounting(MotionEvent event) {
  const DetectorEvents& counted = kDetectorEvents[*counter_];
  if (event == counted.step) {
    countStep();
  } else if (event == counted.interrupted) {
    state_ = StepMode::Interrupted;
  }
}

void MotionProcessor::handleWhileInterrupted(MotionEvent event) {
  const int counter = *counter_;
  const DetectorEvents& counted = kDetectorEvents[counter];
  if (event == counted.step) {
    if (++detections_[counter] == 1) {
      // Cutting to 16 bits leaves a range of about 67 seconds, and within it the unsigned
      // difference in reenter stays right across a wrap.
      reentryStart_ = static_cast<std::uint16_t>(nowUs() / kReentryTimeUnitUs);
    } else if (detections_[counter] == kReentryDetections) {
      reenter();
    }
  } else if (event == counted.interrupted || event == counted.ended) {
    exitStepMode();
  } else {
    // Meanwhile another detector may take over.
    for (int detector = 0; detector < kDetectorCount; ++detector) {
      trackEntry(detector, event);
    }
  }
}

void MotionProcessor::announceTransition(StepMode from) {
  // The third interruption without nine credited steps in between ends step mode outright. The
  // switch below then sees NotCounting and announces the exit instead of an interruption. The
  // handicap is set last because exitStepMode clears it.
  if (from == StepMode::Counting && state_ == StepMode::Interrupted && ++recentInterruptions_ >= kMaxInterruptions) {
    exitStepMode();
    handicapped_ = counter_;
  }
  switch (state_) {
    case StepMode::NotCounting:
      context_.events.send(MotionEvent::LeftStepMode);
      context_.callStepNotification(StepNotification::LeftStepMode);
      entryStepsDetected_ = false;
      break;
    case StepMode::Counting:
      context_.events.send(MotionEvent::EnteredStepMode);
      context_.callStepNotification(StepNotification::EnteredStepMode);
      break;
    case StepMode::Interrupted:
      detections_.fill(0);
      countedSteps_ = 0;
      cadence_.takeBackLastStep();
      context_.events.send(MotionEvent::StepModeInterrupted);
      context_.callStepNotification(StepNotification::Interrupted);
      break;
  }
}

void MotionProcessor::trackEntry(int detector, MotionEvent event) {
  if (event == kDetectorEvents[detector].step) {
    countEntryStep(detector);
  } else if (event == kDetectorEvents[detector].interrupted) {
    detections_[detector] = 0;
  }
}

bool MotionProcessor::hasEntryProgress(int steps, int strides) const {
  return state_ == StepMode::NotCounting &&
         (detections_[kType1] >= steps || detections_[kType2] >= steps || detections_[kType3] >= strides);
}

void MotionProcessor::raiseEntryThreshold() {
  // Starts from the base each time, so several jolts cost five detections in total. The raised
  // value lasts until step mode is next left or a forced entry expires.
  entryThreshold_ = baseEntryThreshold() + kEntryPenalty;
}

// With a threshold of 10, Type 2 enters at 9 detections, Type 1 at 11, or 10 in a hard run, and
// Type 3 at 6, or 8 in strong motion. A handicapped Type 1 needs two more, while Type 3 then needs
// one less. The magnitude is read anew for each detection, so the target can move during an entry.
int MotionProcessor::detectionsToEnter(int detector) const {
  const int magnitude = sensor_.getFilteredMagnitude();
  const bool handicapped = handicapped_ == detector;
  if (detector == kType3) {
    const int headStart = (magnitude >= kStrongStrideMagnitude ? 2 : 4) + (handicapped_ == kType1 ? 1 : 0);
    return entryThreshold_ - headStart + (handicapped ? 1 : 0);
  }
  const int needed = entryThreshold_ + (handicapped ? 2 : 0);
  if (detector == kType2) {
    return needed - 1;
  }
  return magnitude >= kHardRunMagnitude ? needed : needed + 1;
}

void MotionProcessor::countEntryStep(int detector) {
  const int count = ++detections_[detector];
  if (count == 1) {
    lastStepUs_[detector] = nowUs();
  }
  const int needed = detectionsToEnter(detector);
  if (count < needed) {
    return;
  }
  const int stepsPerDetection = kDetectorEvents[detector].stepsPerDetection;
  // The detections enclose one interval fewer than their number: 7 strides over 6'000'000 µs give
  // 1'000'000 per stride and 500'000 per step.
  const std::uint32_t periodUs = (nowUs() - lastStepUs_[detector]) / (count - 1) / stepsPerDetection;
  if (detector == kType3 && periodUs < kFastStepUs && count < needed + kFastStrideExtraDetections) {
    return;
  }

  cadence_.start(periodUs);
  lastStepUs_[detector] = nowUs();
  state_ = StepMode::Counting;
  counter_ = detector;
  // The gap is filled when the suspension came during an interruption, whose time has not been
  // credited yet. Otherwise the detections themselves are credited: from a standstill, 9 of Type 2
  // give 9 + 2 = 11 steps, and 6 strides give 12.
  if (forcedEntry_ && forcedEntry_->fillsGap) {
    storeSteps(cadence_.stepsIn(nowUs() - forcedEntry_->lastCountedUs));
  } else {
    const int unseen = !forcedEntry_ && detector != kType3 ? kUnseenFirstSteps : 0;
    storeSteps(static_cast<std::uint8_t>(stepsPerDetection * count + unseen));
  }
  // exitStepMode clears just the counted detector's detections, so without this the old ones of
  // its rivals would count toward the next entry.
  keepOnlyDetectionsOf(detector);
  forcedEntry_.reset();
  handicapped_.reset();
}

void MotionProcessor::countStep() {
  const int counter = *counter_;
  const int steps = kDetectorEvents[counter].stepsPerDetection;
  const auto change = cadence_.addInterval((nowUs() - lastStepUs_[counter]) / steps, countedSteps_ <= kSettlingSteps);
  if (change == CadenceTracker::Change::SuddenlyFaster) {
    suspendStepMode();
    handicapped_ = counter;
  } else if (change == CadenceTracker::Change::SuddenlySlower ||
             isImplausible(cadence_.cadenceUs(), sensor_.getFilteredMagnitude())) {
    // lastStepUs_ stays at the last credited step, so that reenter can fill the time since then,
    // this detection included.
    state_ = StepMode::Interrupted;
  } else {
    lastStepUs_[counter] = nowUs();
    storeSteps(static_cast<std::uint8_t>(steps));
    context_.callStepNotification(StepNotification::Counted);
  }
}

void MotionProcessor::reenter() {
  const int counter = *counter_;
  // Taken before lastStepUs_ moves. It spans the three detections that led here, so they are not
  // credited separately.
  const std::uint32_t gapUs = nowUs() - lastStepUs_[counter];
  lastStepUs_[counter] = nowUs();
  state_ = StepMode::Counting;
  storeSteps(cadence_.stepsIn(gapUs));
  keepOnlyDetectionsOf(counter);

  // The credited steps stay even when the new rhythm turns out to be another one.
  const std::int64_t span = static_cast<std::uint16_t>(nowUs() / kReentryTimeUnitUs - reentryStart_);
  const int stepsSpanned = (kReentryDetections - 1) * kDetectorEvents[counter].stepsPerDetection;
  const std::int64_t measuredUs = span * kReentryTimeUnitUs / stepsSpanned;
  const std::int64_t heldUs = cadence_.cadenceUs();
  // Accepts from a third to five thirds of the held cadence: at 360'000 µs, anything from 120'000
  // to 600'000.
  if (std::abs(heldUs - measuredUs) > 2 * heldUs / 3) {
    exitStepMode();
  }
}

void MotionProcessor::keepOnlyDetectionsOf(int detector) {
  const int kept = detections_[detector];
  detections_.fill(0);
  detections_[detector] = kept;
}

// Spreads the steps backward at an even cadence, with the last one falling about now. At 20'000
// ms, 11 steps of 500'000 µs run from 15'000 to 20'000 ms. A count of zero stores nothing.
void MotionProcessor::storeSteps(std::uint8_t count) {
  const std::int64_t cadenceUs = cadence_.cadenceUs();
  // When sampling began in mid-walk, the first steps fall before the start of the clock.
  std::int64_t timeMs = context_.clock.relTimeMs - cadenceUs * (count - 1) / 1000;
  for (int i = 0; i < count; ++i) {
    storage_.storeStep(static_cast<std::uint32_t>(std::max<std::int64_t>(timeMs, 0)), cadence_.cadenceUs());
    timeMs += cadenceUs / 1000;
    if (++countedSteps_ >= kStepsThatForgiveInterruptions) {
      recentInterruptions_ = 0;
    }
  }
}

void MotionProcessor::exitStepMode() {
  // counter_ itself stays set. Progress that other detectors made during an interruption is kept
  // too, and can still lead to an entry.
  if (counter_) {
    detections_[*counter_] = 0;
  }
  state_ = StepMode::NotCounting;
  forcedEntry_.reset();
  entryThreshold_ = baseEntryThreshold();
  countedSteps_ = 0;
  recentInterruptions_ = 0;
  handicapped_.reset();
  context_.events.send(MotionEvent::LeftStepMode);
}

void MotionProcessor::suspendStepMode() {
  // Captured before exitStepMode changes the mode, and stored after it, because it also clears
  // forcedEntry_.
  const ForcedEntry entry{state_ == StepMode::Interrupted, lastStepUs_[*counter_], context_.clock.tick()};
  exitStepMode();
  forcedEntry_ = entry;
  context_.callStepNotification(StepNotification::Suspended);
}

}  // namespace velora::engine

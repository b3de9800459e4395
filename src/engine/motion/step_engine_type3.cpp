/*
 * Detects strides as upward zero crossings of a smoothed swing. For each sample, readSignal takes
 * the x and y axes less their long averages, rotates them by the yaw, averages the last eight
 * results and tracks the peak in time windows. validate then looks for the crossing and may adapt
 * the minimum interval, while the base class does the timing.
 */
#include "engine/motion/step_engine_type3.h"

#include <algorithm>
#include <cstdlib>

#include "engine/motion/integer_math.h"

namespace velora::engine {
namespace {

constexpr int kShortestStrideUs = 650'000;
constexpr DetectorTiming kStrideTiming{
    .defaults = {.avgUs = 1'000'000, .minUs = kShortestStrideUs, .maxUs = 1'800'000},
    .endedAfterUs = 2'000'000,
    .averagedIntervals = 2,
    .maxInThirdsOfAvg = 4,
};

constexpr int kSampleAge = 3;
// Products with tcos and tsin are divided by this, so a cosine of 128 leaves a value whole.
constexpr int kTrigScale = 128;

// Noise crosses zero all the time, so a count starts only on crossings that follow a real swing.
constexpr std::uint32_t kPeakWindowMs = 200;
constexpr int kEntryMinPeak = 30;

constexpr int kInterruptedMinExcursion = 50;
constexpr int kInterruptedStrongMagnitude = 140;

// Gentle motion means walking, whose strides are slower.
constexpr int kWalkMaxExcursion = 220;
constexpr int kWalkMinUs = 720'000;
constexpr int kMinRiseUs = 50'000;
constexpr int kHighestMinUs = 800'000;

// Once the rhythm is known, a stride may come this much earlier than the average.
constexpr int kEarlinessUs = 200'000;
constexpr int kRhythmicMinimumCapUs = 900'000;

}  // namespace

StepEngineType3::StepEngineType3(MotionContext& context, const SensorEngine& sensor,
                                 const OrientationEngine& orientation)
    : StepDetector(context, sensor, kType3, kStrideTiming), orientation_(orientation) {
  init();
}

void StepEngineType3::init() {
  // The override replaces the base version, so the shared timing state has to be reset from here.
  StepDetector::init();
  signal_.fill(kAboveAnyLevel);
  runningPeak_ = 0;
  lastWindowPeak_ = 0;
  windowStartMs_ = 0;
}

void StepEngineType3::readSignal() {
  swings_.add(horizontalSwing());
  signal_.add(static_cast<std::int16_t>(swings_.sum()) / kSmoothedSamples);
  runningPeak_ = std::max(runningPeak_, std::abs(signal_.recent()));

  const std::uint32_t nowMs = context().clock.relTimeMs;
  // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps. The peak
  // was updated first, so this sample still belongs to the closing window.
  if (nowMs - windowStartMs_ >= kPeakWindowMs) {
    lastWindowPeak_ = runningPeak_;
    runningPeak_ = 0;
    windowStartMs_ = nowMs;
  }
}

int StepEngineType3::horizontalSwing() const {
  const int x = sensor().getSample(kAxisX, kSampleAge) - sensor().getLongAvg(kAxisX);
  const int y = sensor().getSample(kAxisY, kSampleAge) - sensor().getLongAvg(kAxisY);
  const int cosine = tcos(orientation_.getYaw());
  const int sine = tsin(orientation_.getYaw());
  const int acrossGravity = x * cosine / kTrigScale - y * sine / kTrigScale;
  const int alongGravity = x * sine / kTrigScale + y * cosine / kTrigScale;
  return 2 * acrossGravity + alongGravity;
}

bool StepEngineType3::validate() {
  // The middle sample is not looked at, so one crossing can show in two samples running. After an
  // accepted stride, the minimum interval keeps the second from counting.
  const bool crossesUpward = signal_.recent(0) >= 0 && signal_.recent(2) <= 0;
  if (!crossesUpward || !movesEnough(kInterruptedMinExcursion, kInterruptedStrongMagnitude)) {
    return false;
  }
  // The peak is 0 after init, so no count can start until a window with enough swing has closed.
  if (stepMode() == StepMode::NotCounting && lastWindowPeak_ < kEntryMinPeak) {
    return false;
  }
  if (isEstablished()) {
    const int targetUs = sensor().getMagnitudeExcursion() <= kWalkMaxExcursion ? kWalkMinUs : kShortestStrideUs;
    approachMinCadence(targetUs, kMinRiseUs, kShortestStrideUs, kHighestMinUs);
  }
  return true;
}

int StepEngineType3::rhythmicMinimumUs() const {
  // An average of 1000000 gives 800000. One of 1200000 is held to 900000, so a runner who speeds
  // up is still followed.
  return std::clamp(cadence().avgUs - kEarlinessUs, kShortestStrideUs, kRhythmicMinimumCapUs);
}

}  // namespace velora::engine

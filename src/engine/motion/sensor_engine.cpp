/*
 * Feeds each sample through running averages and band-pass filters, joins the filtered axes into
 * one magnitude, and smooths that once for the intensity and again for its trend. From these it
 * picks the dominant axis and detects changes of intensity, sending both as events through the
 * context. Averages and magnitudes advance with each sample, while trend and excursions wait for
 * clock ticks and hold their values in between.
 */
#include "engine/motion/sensor_engine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace velora::engine {
namespace {

// Until they are measured, assume the figures of a walk.
constexpr int kInitialFilteredMagnitude = 200;
constexpr int kInitialMagnitudeExcursion = 100;

// About a second: the length of the rings.
constexpr std::uint32_t kExcursionTicks = 16;

// A margin and a wait keep the dominant axis from flickering when the phone is carried at an angle.
constexpr int kDominantAxisMargin = 54;
constexpr std::uint32_t kDominantAxisTicks = 13;

// The trend is measured four times a second, and after a change is left alone for two seconds.
constexpr std::uint32_t kTrendTicks = 4;
constexpr int kChangeHoldOffMeasurements = 8;
// In a run the intensity swings widely without any change of gait.
constexpr int kMaxTrendForChanges = 299;
constexpr int kLargeChange = 51;
constexpr int kModerateRise = 41;

}  // namespace

SensorEngine::SensorEngine(MotionContext& context) : context_(context) {
  init();
}

void SensorEngine::init() {
  axes_ = {};
  magnitudes_ = {};
  magnitudeLowPass_.set(kInitialFilteredMagnitude);
  magnitudeExcursion_ = kInitialMagnitudeExcursion;
  // Restarting the period keeps the assumed excursion in force until the emptied rings have had
  // about a second of samples.
  excursionTick_ = context_.clock.tick();
  trend_ = {};
  changeHoldOff_ = 0;
  dominantAxis_ = kAxisX;
  pendingAxis_.reset();
}

void SensorEngine::process(const AxisCounts& sample) {
  std::int64_t sumOfSquares = 0;
  for (int i = 0; i < kAxisCount; ++i) {
    AxisData& axis = axes_[i];
    // The value 19 places back is the one about to drop out of the 20-sample window, so both sums
    // must be updated before the ring takes the new sample.
    axis.avgSum += sample[i] - axis.samples.recent(kAvgLength - 1);
    axis.longAvgSum += sample[i] - axis.samples.recent(kLongAvgLength - 1);
    axis.samples.add(sample[i]);
    const std::int64_t filtered = axis.filter.apply(sample[i]);
    sumOfSquares += filtered * filtered;
  }
  // Keeps the cast to 32 bits from overflowing; the cap corresponds to a magnitude of about
  // 46'340.
  constexpr std::int64_t kLargestSquare = std::numeric_limits<std::int32_t>::max();
  magnitudes_.add(isqrt(static_cast<std::int32_t>(std::min(sumOfSquares, kLargestSquare))));
  magnitudeLowPass_.add(magnitudes_.recent());
  filteredMagnitude_ = magnitudeLowPass_.value();
  trendLowPass_.add(filteredMagnitude_);

  trackDominantAxis();
  detectMagnitudeChange();
  refreshExcursions();
}

int SensorEngine::getMaxExcursion() const {
  return std::max({axes_[kAxisX].excursion, axes_[kAxisY].excursion, axes_[kAxisZ].excursion});
}

void SensorEngine::trackDominantAxis() {
  const auto gravityAlong = [this](int axis) { return std::abs(getLongAvg(axis)); };
  const int candidate = std::ranges::max(std::array{kAxisX, kAxisY, kAxisZ}, {}, gravityAlong);
  // A challenger must beat the waiting axis, if there is one, by more than 54: against 180, 234 is
  // not enough but 235 is. The waiting axis cannot beat itself, so later samples do not restart
  // its wait.
  if (gravityAlong(candidate) > gravityAlong(pendingAxis_.value_or(dominantAxis_)) + kDominantAxisMargin) {
    pendingAxis_ = candidate;
    pendingAxisTick_ = context_.clock.tick();
  }
  if (pendingAxis_ && context_.clock.ticksSince(pendingAxisTick_) >= kDominantAxisTicks) {
    dominantAxis_ = *pendingAxis_;
    pendingAxis_.reset();
    context_.events.send(MotionEvent::DominantAxisChanged);
  }
}

void SensorEngine::detectMagnitudeChange() {
  if (context_.clock.ticksSince(trendTick_) < kTrendTicks) {
    return;
  }
  trendTick_ = context_.clock.tick();
  // Added during the hold-off too, so that the first comparison after it uses recent measurements.
  trend_.add(trendLowPass_.value());
  if (changeHoldOff_ > 0) {
    --changeHoldOff_;
  } else if (const auto event = magnitudeChange()) {
    context_.events.send(*event);
    changeHoldOff_ = kChangeHoldOffMeasurements;
  }
}

std::optional<MotionEvent> SensorEngine::magnitudeChange() const {
  const int current = trend_.recent();
  if (current > kMaxTrendForChanges) {
    return std::nullopt;
  }
  // A large change counts in either direction and against any of the three earlier measurements, a
  // moderate one only as a rise from the oldest. So 180, 195, 210, 222 is a moderate rise of 42,
  // and the reverse is no event.
  for (int age = 1; age < kTrendLength; ++age) {
    if (std::abs(current - trend_.recent(age)) >= kLargeChange) {
      return MotionEvent::LargeMagnitudeChange;
    }
  }
  if (current - trend_.recent(kTrendLength - 1) >= kModerateRise) {
    return MotionEvent::ModerateMagnitudeRise;
  }
  return std::nullopt;
}

void SensorEngine::refreshExcursions() {
  if (context_.clock.ticksSince(excursionTick_) < kExcursionTicks) {
    return;
  }
  excursionTick_ = context_.clock.tick();
  magnitudeExcursion_ = magnitudes_.excursion();
  for (AxisData& axis : axes_) {
    axis.excursion = axis.samples.excursion();
  }
}

}  // namespace velora::engine

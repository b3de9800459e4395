#include "engine/hub/core_wrapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/hub/hybrid_processor.h"
#include "engine/hub/sensor_control.h"
#include "engine/motion/motion_calibration.h"

namespace velora::engine {
namespace {

// In the background samples are held up and then come in a burst, so a gap means little. Elsewhere it is a loss.
constexpr double kBackgroundLapseSec = 5;
constexpr double kBackgroundResyncSec = 360;
constexpr double kForegroundLapseSec = 0.5;
constexpr double kForegroundResyncSec = 5;
// Less than this short of the lapse interval is the interval: the two clocks need not agree to the last bit.
constexpr double kLapseToleranceSec = 0.001;

// Samples that were held up catch up at once. If the clocks stay this far apart for this long, the sensor's
// stood still while the device slept, or the wall clock was set.
constexpr double kMaxClockGapSec = 5;
constexpr double kCatchUpSec = 5;

constexpr double kSteppingTickSec = 1;
// The range that the engine's integer filters are made for.
constexpr double kFullScaleG = 4;

std::int16_t toCounts(double g) {
  return static_cast<std::int16_t>(std::lround(std::clamp(g, -kFullScaleG, kFullScaleG) * kCountsPerG));
}

bool isFinite(const AccelerationSample& sample) {
  return std::isfinite(sample.timestamp) && std::isfinite(sample.x) && std::isfinite(sample.y) &&
         std::isfinite(sample.z);
}

}  // namespace

MotionSample toMotionSample(const AccelerationSample& sample, double intervalSec) {
  constexpr double kLongestIntervalUs = std::numeric_limits<std::int32_t>::max();
  return {.intervalUs = static_cast<std::int32_t>(std::min(intervalSec * 1e6, kLongestIntervalUs)),
          .x = toCounts(sample.x),
          .y = toCounts(-sample.y),
          .z = toCounts(sample.z)};
}

CoreWrapper::CoreWrapper(Host& host, CoreWrapperStepDelegate& delegate)
    : host_(host),
      delegate_(&delegate),
      lapseIntervalSec_(samplesInBackground(host) ? kBackgroundLapseSec : kForegroundLapseSec),
      resyncIntervalSec_(samplesInBackground(host) ? kBackgroundResyncSec : kForegroundResyncSec),
      stepWrapper_([this] { return maybeStillStepping(); },
                   [this](bool isStepping, std::uint32_t relTimeMs) { processSteppingState(isStepping, relTimeMs); }) {
  engine_.setStepMeasurementHandler([this](const StepMeasurement& step) { processStep(step); });
  engine_.setStepNotificationHandler([this](StepNotification change) { stepWrapper_.stepNotification(change); });
  steppingTimer_ = host_.startTimer(kSteppingTickSec, Timer::Mode::Repeating,
                                    [this] { stepWrapper_.updateTime(host_.nowUtcSec()); });
}

void CoreWrapper::pushAccelerometerSample(const AccelerationSample& sample) {
  if (!isFinite(sample)) {
    return;
  }
  const double now = host_.nowUtcSec();
  engine_.process(toMotionSample(sample, advanceTimeBase({sample.timestamp, now})));
  keepUpWithWallClock(now);
  if (delegate_) {
    watchForLapse(now);
  }
}

/// Answers the time step for the engine.
double CoreWrapper::advanceTimeBase(SampleTimes times) {
  const std::optional<SampleTimes> previous = std::exchange(previous_, times);
  if (previous && times.utcSec - previous->utcSec <= resyncIntervalSec_) {
    const double intervalSec = times.sensorSec - previous->sensorSec;
    return intervalSec > 0 ? intervalSec : kAccelerometerIntervalSec;
  }
  engine_.reset(ResetAll);
  timeStampOffset_ = times.utcSec;
  if (previous && delegate_) {
    delegate_->accelLapsedForInterval(times.utcSec - previous->utcSec);
  }
  return 0;
}

/// Steps that are dated too early count as old, and would give neither speed nor cadence for the rest of the run.
void CoreWrapper::keepUpWithWallClock(double nowUtcSec) {
  const double lateSec = nowUtcSec - utcSecAt(engine_.getRelativeTimeMs());
  if (std::abs(lateSec) <= kMaxClockGapSec) {
    apartSinceUtcSec_.reset();
  } else if (!apartSinceUtcSec_) {
    apartSinceUtcSec_ = nowUtcSec;
  } else if (nowUtcSec - *apartSinceUtcSec_ > kCatchUpSec) {
    timeStampOffset_ += lateSec;
  }
}

void CoreWrapper::watchForLapse(double nowUtcSec) {
  if (lapseTimer_) {
    sampledSinceArmed_ = sampledSinceArmed_ || nowUtcSec != armedUtcSec_;
    lastSampleUtcSec_ = nowUtcSec;
    return;
  }
  lastSampleUtcSec_ = nowUtcSec;
  accelStartUtcSec_ = nowUtcSec;
  armLapseTimer(lapseIntervalSec_);
  delegate_->motionSamplesStarted();
}

// Re-dating the timer for every sample would change the run loop's schedule twice, fifty times a second. Instead the
// timer is set for the end of the quiet interval as it stands, and only when it fires is the last sample's time looked
// at: the timer is then set again for what is left of the interval, unless no sample came and the interval is over.
void CoreWrapper::armLapseTimer(double delaySec) {
  armedUtcSec_ = host_.nowUtcSec();
  sampledSinceArmed_ = false;
  lapseTimer_ = host_.startTimer(delaySec, Timer::Mode::Once, [this] { checkForLapse(); });
}

void CoreWrapper::checkForLapse() {
  const double restSec = lapseIntervalSec_ - (host_.nowUtcSec() - lastSampleUtcSec_);
  if (sampledSinceArmed_ && (restSec < 0 || restSec > lapseIntervalSec_)) {
    // A sample came within one interval on the timer's clock, and the wall clock puts it outside one: the wall clock
    // was set since, and only the timer's clock can be trusted, for a whole interval.
    armLapseTimer(lapseIntervalSec_);
  } else if (sampledSinceArmed_ && restSec >= kLapseToleranceSec) {
    armLapseTimer(restSec);
  } else {
    CoreWrapperStepDelegate* delegate = delegate_;
    lapseTimer_.reset();
    delegate->motionSamplesEnded();
  }
}

bool CoreWrapper::setCalibration(const MotionCalibration& calibration) {
  for (int row = 0; row < calibration.getTableEntries(); ++row) {
    const CalibrationRow entry = calibration.getStepCalibrationEntry(row);
    if (!engine_.setCalibrationRowEntry(row, entry)) {
      return false;
    }
    if (entry.cadMinMs == 0) {
      break;
    }
  }
  return true;
}

void CoreWrapper::invalidate() {
  lapseTimer_.reset();
  steppingTimer_.reset();
  delegate_ = nullptr;
}

double CoreWrapper::getAccelUptime() const {
  if (!accelStartUtcSec_) {
    return kNoAccelSamplesYet;
  }
  return lapseTimer_ ? host_.nowUtcSec() - *accelStartUtcSec_ : 0;
}

bool CoreWrapper::maybeStillStepping() const {
  const MotionProcessor& processor = engine_.getMotionProcessor();
  return processor.isInStepMode() || processor.isCountingInEntry();
}

void CoreWrapper::processStep(const StepMeasurement& step) {
  stepWrapper_.stepMeasurement(step);
  if (delegate_) {
    delegate_->didDetectStep({.detectionTime = utcSecAt(step.relTimeMs),
                              .distanceMeters = step.cmPerStep / 100.0,
                              .durationSecs = step.stepPeriodUs / 1e6,
                              .calories = step.calPerStep});
  }
}

void CoreWrapper::processSteppingState(bool isStepping, std::uint32_t relTimeMs) {
  if (delegate_) {
    delegate_->didDetectSteppingState(isStepping, relTimeMs != 0 ? utcSecAt(relTimeMs) : host_.nowUtcSec());
  }
}

}  // namespace velora::engine

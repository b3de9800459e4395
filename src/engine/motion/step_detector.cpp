/*
 * Strings detections into series with a three-state machine. Each process call reads the signal,
 * then the state decides whether validate is asked. The timer runs only outside Idle and restarts
 * at an accepted detection or an interruption. Step mode arrives separately through handleEvent
 * and changes the thresholds and the limits on the interval, but not the state.
 */
#include "engine/motion/step_detector.h"

#include <algorithm>
#include <numeric>

namespace velora::engine {
namespace {

// More than 250 steps a minute is shaking, not running.
constexpr int kFastestAvgUs = 240'000;

// How far the dominant axis, and the magnitude of gentle motion, must swing within a second.
constexpr int kEntryMinAxisExcursion = 60;
constexpr int kEntryMinMagnitudeExcursion = 60;
constexpr int kCountingMinAxisExcursion = 70;
constexpr int kCountingMinMagnitudeExcursion = 45;

}  // namespace

StepDetector::StepDetector(MotionContext& context, const SensorEngine& sensor, int type, const DetectorTiming& timing)
    : context_(context), sensor_(sensor), events_(kDetectorEvents[type]), timing_(timing) {
  // Virtual calls do not reach a subclass from a base constructor, so a subclass that overrides
  // init calls it again in its own.
  StepDetector::init();
}

void StepDetector::init() {
  state_ = State::Idle;
  stepMode_ = StepMode::NotCounting;
  seriesLength_ = 0;
  stepTimerUs_ = 0;
  cadence_ = timing_.defaults;
  intervalsUs_.fill(timing_.defaults.avgUs);
}

void StepDetector::process(int intervalUs) {
  // Read in every state, so that the subclass's history is current when validate is next asked.
  readSignal();
  switch (state_) {
    case State::Idle:
      if (validate()) {
        startSeries(0);
      }
      break;
    case State::Stepping:
      stepTimerUs_ += intervalUs;
      processStepping();
      break;
    case State::Interrupted:
      stepTimerUs_ += intervalUs;
      processInterrupted();
      break;
  }
}

void StepDetector::handleEvent(MotionEvent event) {
  if (event == MotionEvent::StepModeInterrupted) {
    stepMode_ = StepMode::Interrupted;
    heldCadence_ = cadence_;
    cadence_ = timing_.defaults;
  } else if (event == MotionEvent::EnteredStepMode) {
    if (stepMode_ == StepMode::Interrupted) {
      cadence_ = heldCadence_;
      // The restored average stands until enough new intervals have come in to replace it.
      seriesLength_ = 0;
    }
    stepMode_ = StepMode::Counting;
  } else if (event == MotionEvent::LeftStepMode) {
    stepMode_ = StepMode::NotCounting;
    cadence_ = timing_.defaults;
    seriesLength_ = 0;
  }
}

bool StepDetector::movesEnough(int interruptedMinExcursion, int interruptedStrongMagnitude) const {
  const int axisExcursion = sensor_.getMaxExcursion(sensor_.getDominantAxis());
  const int excursion = sensor_.getMagnitudeExcursion();
  const int magnitude = sensor_.getFilteredMagnitude();
  if (stepMode_ == StepMode::Interrupted) {
    // Either measure is enough here, while the normal test below also demands a swing of the
    // dominant axis.
    return excursion >= interruptedMinExcursion || magnitude >= interruptedStrongMagnitude;
  }
  const bool counting = stepMode_ == StepMode::Counting;
  const int minAxisExcursion = counting ? kCountingMinAxisExcursion : kEntryMinAxisExcursion;
  const int minExcursion = counting ? kCountingMinMagnitudeExcursion : kEntryMinMagnitudeExcursion;
  return axisExcursion >= minAxisExcursion && (excursion >= minExcursion || magnitude >= kStrongMagnitude);
}

void StepDetector::approachMinCadence(int targetUs, int riseUs, int lowestUs, int highestUs) {
  const int raisedUs = cadence_.minUs + riseUs;
  // From a minimum of 250000 with a rise of 25000, a target of 330000 gives 275000 and one of
  // 225000 is taken at once. A target above the minimum by no more than one rise, such as 260000,
  // leaves it at 250000.
  cadence_.minUs = std::clamp(targetUs > raisedUs ? raisedUs : std::min(cadence_.minUs, targetUs), lowestUs, highestUs);
}

void StepDetector::processStepping() {
  // Tested before validate, so a detection in the sample that passes the limit cannot extend the
  // series.
  if (stepTimerUs_ > cadence_.maxUs) {
    interruptSeries();
    return;
  }
  // While step mode is interrupted, even an established series keeps to the plain minimum.
  const bool knowsRhythm = stepMode_ == StepMode::Counting || (stepMode_ == StepMode::NotCounting && isEstablished());
  if (stepTimerUs_ > (knowsRhythm ? rhythmicMinimumUs() : cadence_.minUs) && validate()) {
    acceptInterval();
  }
}

void StepDetector::processInterrupted() {
  if (stepTimerUs_ > timing_.endedAfterUs) {
    context_.events.send(events_.ended);
    state_ = State::Idle;
  } else if (validate()) {
    // A detection that resumes a series starts at length 1 and one from Idle at 0, so the average
    // is reached one interval sooner.
    startSeries(1);
    cadence_ = timing_.defaults;
  }
}

void StepDetector::acceptInterval() {
  const int averaged = timing_.averagedIntervals;
  // The first averagedIntervals entries serve as a ring, which is why that number must not exceed
  // the array's four. An interval refused below stays in the ring until it is overwritten.
  intervalsUs_[nextInterval_] = stepTimerUs_;
  nextInterval_ = (nextInterval_ + 1) % averaged;
  seriesLength_ = std::min(seriesLength_ + 1, averaged);

  if (stepMode_ != StepMode::Interrupted && isEstablished()) {
    cadence_.avgUs = std::accumulate(intervalsUs_.begin(), intervalsUs_.begin() + averaged, 0) / averaged;
    if (cadence_.avgUs < kFastestAvgUs) {
      // Outside step mode the timer runs on, so that the next interval is a longer one.
      if (stepMode_ == StepMode::Counting) {
        interruptSeries();
      }
      return;
    }
  }
  if (stepMode_ == StepMode::Counting) {
    const int longestUs = timing_.defaults.maxUs;
    // With 5 thirds, an average of 400000 gives 666666. The result stays between half the default
    // maximum and all of it, so a quick rhythm cannot make the limit too tight.
    cadence_.maxUs = std::clamp(timing_.maxInThirdsOfAvg * cadence_.avgUs / 3, longestUs / 2, longestUs);
  }
  stepTimerUs_ = 0;
  context_.events.send(events_.step);
}

void StepDetector::startSeries(int length) {
  context_.events.send(events_.step);
  seriesLength_ = length;
  stepTimerUs_ = 0;
  state_ = State::Stepping;
}

void StepDetector::interruptSeries() {
  context_.events.send(events_.interrupted);
  seriesLength_ = 0;
  stepTimerUs_ = 0;
  state_ = State::Interrupted;
}

}  // namespace velora::engine

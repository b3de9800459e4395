#pragma once

#include <array>

#include "engine/motion/motion_context.h"
#include "engine/motion/sensor_engine.h"

namespace velora::engine {

/// Intervals between detections.
struct DetectorCadence {
  int avgUs = 0;
  /// No detection is accepted sooner.
  int minUs = 0;
  /// Any longer and the series is interrupted.
  int maxUs = 0;
};

struct DetectorTiming {
  DetectorCadence defaults;
  /// How long an interrupted series may wait for another detection before it has ended.
  int endedAfterUs;
  /// The intervals that make up the average; at most four.
  int averagedIntervals;
  /// While counting, the longest interval is this many thirds of the average.
  int maxInThirdsOfAvg;
};

/// The timing that the three detectors share: it strings detections into series, learns their rhythm, and sends the
/// detector's step, interrupted and ended events. A subclass supplies the signal and the test.
class StepDetector {
public:
  StepDetector(const StepDetector&) = delete;
  StepDetector& operator=(const StepDetector&) = delete;
  virtual ~StepDetector() = default;

  virtual void init();
  /// Once per processed sample, after the sensor engine.
  void process(int intervalUs);
  /// Follows step mode, and holds the learnt rhythm while it is interrupted.
  void handleEvent(MotionEvent event);

protected:
  // Motion of at least this filtered magnitude is strong enough, however little the magnitude varies.
  static constexpr int kStrongMagnitude = 150;
  // A signal that starts here shows no upward crossing until it has real samples.
  static constexpr int kAboveAnyLevel = 16'384;

  StepDetector(MotionContext& context, const SensorEngine& sensor, int type, const DetectorTiming& timing);

  virtual void readSignal() = 0;
  /// Whether the signal shows a step now. Asked only when one could be accepted; may adapt the minimum interval.
  virtual bool validate() = 0;
  /// Takes the place of the minimum interval once the rhythm is known.
  virtual int rhythmicMinimumUs() const = 0;

  const MotionContext& context() const { return context_; }
  const SensorEngine& sensor() const { return sensor_; }
  StepMode stepMode() const { return stepMode_; }
  const DetectorCadence& cadence() const { return cadence_; }
  int stepTimerUs() const { return stepTimerUs_; }
  /// The series has enough intervals for an average.
  bool isEstablished() const { return seriesLength_ >= timing_.averagedIntervals; }

  /// Whether the phone moves enough for steps. While step mode is interrupted the bar is the caller's own.
  bool movesEnough(int interruptedMinExcursion, int interruptedStrongMagnitude) const;
  void setMinCadence(int minUs) { cadence_.minUs = minUs; }
  /// Drops to `targetUs` at once but rises by `riseUs` at a time, staying within the bounds.
  void approachMinCadence(int targetUs, int riseUs, int lowestUs, int highestUs);

private:
  enum class State { Idle, Stepping, Interrupted };

  void processStepping();
  void processInterrupted();
  void acceptInterval();
  void startSeries(int length);
  void interruptSeries();

  MotionContext& context_;
  const SensorEngine& sensor_;
  const DetectorEvents events_;
  const DetectorTiming timing_;

  State state_ = State::Idle;
  StepMode stepMode_ = StepMode::NotCounting;
  int seriesLength_ = 0;
  int stepTimerUs_ = 0;
  DetectorCadence cadence_;
  DetectorCadence heldCadence_;
  std::array<int, 4> intervalsUs_{};
  int nextInterval_ = 0;
};

}  // namespace velora::engine

#pragma once

#include "engine/motion/signal_buffer.h"
#include "engine/motion/signal_time_buffer.h"

namespace velora::engine {

class LocationPoint;

/// The speed over the last minute of track. When stepping starts, the step speed stands in until the track catches up.
class LocationSpeed {
public:
  enum class State { NotStepping = 0, LongStepTime = 1, ShortStepTime = 2 };

  void push(const LocationPoint& point);
  void stepMeasurement(int speedCmSec, int stepTimeUs);
  void steppingState(bool isStepping);
  /// Forgets the past and starts again from this speed.
  void setSpeed(double metersPerSec);
  void updateTime(double utcSec) { timeUtc_ = utcSec; }
  void reset() { *this = {}; }

  double getSpeed() const { return speedLoc_ > 0 ? speedLoc_ : 0; }
  State state() const { return state_; }

private:
  void enter(State state);
  void restartFromStepSpeed(double utcSec);

  State state_ = State::NotStepping;
  double stateEnterTime_ = 0;
  double timeUtc_ = 0;
  double speedLoc_ = 0;
  double speedStep_ = 0;
  double speedStepAtLastLoc_ = 0;
  SignalTimeBuffer speeds_{120, 60.0};
  SignalBuffer<double> stepTimesMs_{5};
};

}  // namespace velora::engine

#pragma once

#include <optional>

#include "engine/location/location_data.h"

namespace velora::engine {

class LocationParameters;

/// Whether the user is standing or under way, judged by the filtered speed and the distance from the last stop.
class UserContext {
public:
  enum class State {
    Stopped = 0,
    /// Presumed when tracking starts on foot. No acceleration reaches this class to confirm it, so it soon lapses.
    Pedestrian = 1,
    Moving = 2,
  };

  /// The parameters, which also tell the user mode, must outlive the context.
  explicit UserContext(const LocationParameters& parameters) : parameters_(&parameters) {}

  void reset() { *this = UserContext(*parameters_); }
  /// Overrides the state without restarting the time for which a state is held.
  void setState(State state) { state_ = state; }
  void updateTime(double utcSec) { timeUtc_ = utcSec; }

  void push(double metersPerSec, double utcSec);
  void push(const LocationRaw& fix);
  /// Reconsiders the state. Every fix does so too.
  void crank();

  State state() const { return state_; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isPedestrian() const { return state_ == State::Pedestrian; }

private:
  State nextState() const;

  const LocationParameters* parameters_;
  State state_ = State::Stopped;
  double stateEnterTime_ = 0;
  double timeUtc_ = 0;
  double speed_ = 0;
  std::optional<LocationRaw> latestFix_;
  LocationRaw stopFix_;
};

}  // namespace velora::engine

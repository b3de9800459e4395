#pragma once

#include <cstdint>
#include <deque>

namespace velora::engine {

struct InstantSpeed {
  double metersPerSec = 0;
  std::uint32_t cadenceStepsPerMin = 0;
};

/// Speed and cadence over the last 30 s of steps.
class InstantSpeedBuffer {
public:
  void push(double utcSec, double metersPerSec);
  void clear() { steps_.clear(); }
  /// Forgets all steps once the newest is out of date.
  InstantSpeed calculate(double nowUtcSec);

private:
  struct Step {
    double utcSec;
    double metersPerSec;
  };

  /// The newest first.
  std::deque<Step> steps_;
};

}  // namespace velora::engine

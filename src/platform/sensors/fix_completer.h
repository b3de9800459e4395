#pragma once

#include <deque>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// Fills in what a receiver or a trace leaves out, since the engine ignores a fix without a vertical accuracy or a
/// speed. Speed and course come from the way covered in the last few seconds.
class FixCompleter {
public:
  /// Takes fixes in order of time, with NaN for what is missing. In the answer every field is finite, and what cannot
  /// be told is -1.
  PositionFix complete(PositionFix fix);

private:
  std::deque<PositionFix> recent_;
};

}  // namespace velora::platform

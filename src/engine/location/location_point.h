#pragma once

#include "engine/location/location_data.h"
#include "engine/motion/signal_buffer.h"
#include "engine/motion/signal_filter.h"

namespace velora::engine {

/// The latest of a series of fixes and how it differs from the one before. Values called "raw" are worked out from
/// the positions; the others come from the speed and course that the receiver reported.
class LocationPoint : public LocationRaw {
public:
  LocationPoint();

  void update(const LocationRaw& fix);

  double dt = 0;
  double dist = 0;
  double dh = 0;
  double speedRaw = 0;
  double speedRawAvg = 0;
  double dSpeedRaw = 0;
  double dSpeed = 0;
  double courseRaw = 0;
  double dCourseRaw = 0;
  /// Counted from the new course back to the old one, so a right turn is negative.
  double dCourse = 0;
  double accelRaw = 0;
  double accel = 0;
  /// The latest reported speeds, unknown ones as 0.
  SignalBuffer<double> speedBuffer{7};
  /// The fix repeats the position of those before it.
  bool isStacked = false;
  int count = 0;

private:
  void measureStepTo(const LocationRaw& fix);

  SignalFilter speedRawFilter_;
  LocationRaw stackPosition_;
};

}  // namespace velora::engine

#pragma once

#include "engine/location/location_data.h"
#include "engine/motion/kalman_filter.h"

namespace velora::engine {

struct Velocity {
  double speed = 0;    ///< Meters per second.
  double course = -1;  ///< Degrees clockwise from north; negative when unknown.
};

/// Smooths speed and course with a Kalman filter over latitude, longitude and their rates of change.
class VelocityFilter {
public:
  /// What decides how far a fix is believed.
  struct Conditions {
    double topSpeed = 0;
    bool isPedestrian = false;
    bool extraSmoothing = false;
    bool isInNoisyMotionZone = false;
  };

  void start(const LocationRaw& fix);
  /// Takes a fix that came `elapsedSec` after the one before it.
  Velocity filter(const LocationRaw& fix, double elapsedSec, const Conditions& conditions);

private:
  Velocity velocityAt(double latitudeDegrees) const;

  KalmanFilter kalman_{4};
};

}  // namespace velora::engine

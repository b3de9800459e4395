#pragma once

#include <string>

// Readings of sensors that the engine can describe but does not switch on.
namespace velora::engine {

/// One reading of the device's fused motion.
struct Inertial {
  double timestamp = 0;
  /// The rotation rate.
  double rX = 0, rY = 0, rZ = 0;
  /// The attitude as pitch, roll and yaw, and as a quaternion.
  double eP = 0, eR = 0, eY = 0;
  double qX = 0, qY = 0, qZ = 0, qW = 0;
  /// The user's acceleration, and gravity.
  double uX = 0, uY = 0, uZ = 0;
  double gX = 0, gY = 0, gZ = 0;
};

/// One reading of the compass.
struct HeadingSample {
  /// Seconds since 1970.
  double timestamp = 0;
  double headingAccuracy = 0;
  double magneticHeading = 0;
  double trueHeading = 0;
  /// The magnetic field.
  double x = 0, y = 0, z = 0;
  std::string description;
};

}  // namespace velora::engine

#pragma once

#include <optional>

#include "engine/location/location_buffers.h"
#include "engine/location/velocity_filter.h"
#include "engine/motion/signal_buffer.h"
#include "engine/motion/signal_filter.h"

namespace velora::engine {

class FixAnalyzer;
class LocationParameters;
class LocationSpeed;
class MotionCalibration;
class ReceiverStatus;

/// Makes track points of the fixes chosen for the track, and queues them for delivery.
class TrackWriter {
public:
  /// What sets a point apart.
  struct Marks {
    bool isHighResolution = false;
    bool isTimeout = false;
  };

  TrackWriter(const LocationParameters& parameters, const FixAnalyzer& analyzer, const LocationSpeed& locationSpeed,
              ReceiverStatus& status);

  void setMotionCalibration(const MotionCalibration* calibration) { calibration_ = calibration; }
  /// The point from which the first one is measured, for a track that continues an earlier one.
  void startLocation(const LocationData& point) { startLocation_ = point; }
  void forgetFrozenAltitude() { frozenAltitude_.reset(); }

  /// Puts in place what the first point is measured from, and answers whether the user begins at rest.
  /// Does nothing, and answers false, once the track has begun.
  bool beginTrackAt(const LocationRaw& fix);

  /// The velocity that the next points will carry.
  void setVelocity(Velocity velocity) { velocity_ = velocity; }
  /// The same, but ignored while speeds are noisy, and an unknown course leaves the old one.
  void updateVelocity(Velocity velocity);

  void pushOutput(const LocationRaw& fix, LocationType type, Marks marks);
  /// Repeats the last point, if there is one, at another time. Without a speed it keeps that of the last point.
  void forcePoint(double utcSec, LocationType type, std::optional<double> speed, bool isTimeout = false);

  bool hasOutput() const { return queue_.wasDataAdded(); }
  const LocationData& last() const { return queue_.getPreviousAdded(); }
  bool isLastHighResolution() const { return last().statusFlags & LocationStatus::kHighResolution; }
  double metersFromLast(const LocationRaw& fix) const;

  std::optional<LocationData> pop();

private:
  double smoothAltitude(double altitudeMeters);
  double limitSpeed(double meters, double seconds);

  const LocationParameters& parameters_;
  const FixAnalyzer& analyzer_;
  const LocationSpeed& locationSpeed_;
  ReceiverStatus& status_;
  const MotionCalibration* calibration_ = nullptr;

  LocationBuffer queue_{4};
  std::optional<LocationData> startLocation_;
  Velocity velocity_;
  SignalBuffer<double> speeds_{7};
  SignalBuffer<double> altitudes_{7};
  SignalFilter altitudeFilter_;
  std::optional<double> frozenAltitude_;
};

}  // namespace velora::engine

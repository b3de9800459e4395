#pragma once

#include <functional>

#include <QString>

#include "engine/base/host.h"

namespace velora::platform {

using engine::AccelerationSample;
using engine::LocationError;
using engine::PositionFix;

/// Converts a reading in m/s², where a phone lying face up reads z = +9.8, to the engine's units and signs.
constexpr AccelerationSample sampleFromMetersPerSec2(double timestamp, double x, double y, double z) {
  constexpr double kStandardGravity = 9.80665;
  return {timestamp, -x / kStandardGravity, -y / kStandardGravity, -z / kStandardGravity};
}

/// Why a started position source gives no fixes.
enum class PositionFailure {
  /// The user, or the system for the user, has not allowed this program the location.
  Refused,
  /// The location service is not there, or has gone.
  Missing,
  /// The service has sent nothing for a long while.
  Silent,
  /// The service holds its name but answers nothing, as one that is stopped or stuck.
  Unanswered,
};

/// Where fixes come from: a receiver, a trace or the simulated runner. Only `LocationService` talks to one.
/// It never calls back from inside `start`.
class PositionSource {
public:
  virtual ~PositionSource() = default;

  /// On a running source, changes the accuracy.
  virtual void start(double desiredAccuracyMeters) = 0;
  virtual void stop() = 0;

  std::function<void(const PositionFix&)> onFix;
  std::function<void(PositionFailure)> onFailure;
};

/// Where accelerations come from. Only `MotionService` talks to one. It never calls back from inside `start`.
class AccelerationSource {
public:
  virtual ~AccelerationSource() = default;

  /// On a running source, changes the interval.
  virtual void start(double intervalSec) = 0;
  virtual void stop() = 0;
  /// A run begins on a running source: one that reads its device in a costlier way than it could, for want of a better
  /// one that might be had now, tries again.
  virtual void runBegins() {}

  /// How long the first of the samples that `onSample` gets together may have waited for the others, where the source
  /// hands them over a few at a time to spare the main thread; a listener that takes silence for a sign waits longer.
  virtual double handoverSec() const { return 0; }

  std::function<void(const AccelerationSample&)> onSample;
  /// The source has stopped, as when its device went; the text says why. On a later turn, each time it stops: a later
  /// start tries again.
  std::function<void(const QString&)> onFailure;
};

}  // namespace velora::platform

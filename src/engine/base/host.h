#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velora::engine {

/// One accelerometer reading in g. A phone lying face up reads z = -1.
struct AccelerationSample {
  /// Seconds on the sensor's own clock, whose origin means nothing.
  double timestamp = 0;
  double x = 0;
  double y = 0;
  double z = 0;
};

/// One fix of the position source. Every field is finite; an accuracy, speed or course that is unknown is negative.
struct PositionFix {
  double utcSec = 0;
  double latitudeDegrees = 0;
  double longitudeDegrees = 0;
  double altitudeMeters = 0;
  double horizAccuracyMeters = -1;
  double vertAccuracyMeters = -1;
  /// Metres per second.
  double speed = -1;
  /// Degrees clockwise from north.
  double course = -1;
};

enum class LocationError { Unknown = 0, Denied = 1 };

/// Asks the position source for the best it can do, whatever that costs.
constexpr double kLocationAccuracyBest = -1;
/// Coarse enough for the receiver to stay off.
constexpr double kLocationAccuracyThreeKilometers = 3000;

/// Receives what the sensors deliver, in the order of arrival.
class SensorListener {
public:
  virtual ~SensorListener() = default;

  virtual void didAccelerate(const AccelerationSample& sample) = 0;
  virtual void didUpdateToLocation(const PositionFix& fix) = 0;
  virtual void locationDidFail(LocationError error) = 0;
};

/// A scheduled callback. Destroying the timer cancels it, and the callback itself may do so.
class Timer {
public:
  enum class Mode { Once, Repeating };

  virtual ~Timer() = default;

  /// Moves the next firing to a whole interval from now. Cheap enough to call for every sample.
  virtual void restart() = 0;
};

/// Absolute paths, which need not exist yet.
struct HostFolders {
  std::filesystem::path documents;
  std::filesystem::path caches;
  std::filesystem::path temporary;
  /// The application's read-only resources; empty when they are not files.
  std::filesystem::path bundle;
};

struct DeviceFacts {
  float systemVersion = 5.1F;
  /// The hardware identifier, such as "iPhone3,1".
  std::string machine;
  /// The model's family, such as "iPhone".
  std::string model;
  std::string localizedModel;
  std::string systemName;
  std::string identifier;
};

/// All that the engine knows of the world. The host outlives the engine and its timers. Calls in both directions
/// happen on one thread, and the host never calls back from inside one of these functions.
class Host {
public:
  virtual ~Host() = default;

  /// Seconds since 1970.
  virtual double nowUtcSec() const = 0;
  /// Local time minus UTC.
  virtual int localTimeOffsetSec() const = 0;
  /// The first firing is one interval from now.
  [[nodiscard]] virtual std::unique_ptr<Timer> startTimer(double intervalSec, Timer::Mode mode,
                                                          std::function<void()> callback) = 0;

  /// There is one listener, not owned; null removes it. Starting or stopping a sensor twice changes nothing.
  virtual void setSensorListener(SensorListener* listener) = 0;
  virtual void startAccelerometerUpdates(double intervalSec) = 0;
  virtual void stopAccelerometerUpdates() = 0;
  /// Every fix is delivered, however near to the last.
  virtual void startUpdatingLocation() = 0;
  virtual void stopUpdatingLocation() = 0;
  virtual void setDesiredAccuracy(double meters) = 0;

  virtual HostFolders folders() const = 0;
  virtual DeviceFacts device() const = 0;
  virtual bool isInForeground() const = 0;
  /// How long the application may still run in the background; infinite where there is no limit.
  virtual double backgroundTimeRemainingSec() const = 0;

  /// Shows a line of the debug log, line break included, to a developer: usually on the standard error stream.
  virtual void writeLog(std::string_view line) = 0;
};

}  // namespace velora::engine

#pragma once

#include <cstdint>
#include <optional>

#include "engine/hub/activity_data.h"
#include "engine/hub/instant_speed_buffer.h"

namespace velora::engine {

class Host;

/// The accelerometer's uptime before its first sample.
constexpr double kNoAccelSamplesYet = -1;

class HybridProcessorDelegate {
public:
  virtual ~HybridProcessorDelegate() = default;

  /// The amounts are increments since the update before.
  virtual void didUpdateData(const HybridData& update) = 0;
  virtual std::uint32_t getCalories(const LocationData& /*from*/, const LocationData& to) const { return to.calories; }
  /// Seconds for which samples have been arriving, or `kNoAccelSamplesYet`.
  virtual double getAccelUptime() const = 0;
  /// The motion engine is counting steps, or is about to.
  virtual bool maybeStepping() const { return false; }
};

/// What the fusion needs to carry a run across a restart: the last trusted point and the steps taken since.
struct HybridProcessorState {
  bool running = false;
  bool activeMotion = true;
  bool activeLocation = true;
  std::uint8_t reserved = 0;
  double unresolvedStepDistance = 0;
  std::uint32_t unresolvedStepCalories = 0;
  /// Its flags are 0 when there is none.
  LocationData unresolvedLocationData;

  bool operator==(const HybridProcessorState&) const = default;
};

/// Fuses steps and GPS into one distance, calorie count and speed.
///
/// While GPS is trusted it measures the distance, and that of the steps is held back in case the signal goes. While it
/// is not, steps count at once; when it returns, the straight line across the gap adds only what they fell short of.
class HybridProcessor {
public:
  HybridProcessor(const Host& host, HybridProcessorDelegate& delegate) : host_(host), delegate_(delegate) {}

  /// Starts afresh, unless a restored state is already running.
  void start();
  void stop() { state_.running = false; }
  void setAccelerometricsEnabled(bool enabled, bool shuttingDown);
  void setLocationEnabled(bool enabled, bool shuttingDown);

  void pushStep(const StepData& step);
  void pushSteppingState(bool isStepping, double detectionTimeUtcSec);
  void pushLocation(const LocationData& point);
  /// Releases the steps held back, and lets steps count until the next trusted point.
  void resolveUsingAccel();

  double calculateSpeed();
  double calculateLocationSpeed() const;
  InstantSpeed calculateInstantAccelSpeed();
  void clearInstantSpeed() { recentSteps_.clear(); }

  const HybridProcessorState& getState() const { return state_; }
  /// The first trusted point afterwards bridges the gap to the state's own.
  void setState(const HybridProcessorState& state);

  /// For analysis: totals since `start`.
  std::uint32_t getLocationCount() const { return run_.totals.locationCount; }
  std::uint32_t getStepCount() const { return run_.stepCount; }
  double getCumulativeDistance() const { return run_.totals.distanceMeters; }
  double getCumulativeStepDistance() const { return run_.stepMeters; }
  double getCumulativeGPSDistance() const { return run_.totals.locationDistanceMeters; }
  /// For analysis: the two speeds, and the one chosen from them.
  double getGPSSpeed() const;
  double getStepSpeed() { return calculateInstantAccelSpeed().metersPerSec; }
  double getHybridSpeed() { return calculateSpeed(); }

private:
  struct Amount {
    double meters = 0;
    std::uint32_t calories = 0;
  };

  /// What `start` begins afresh.
  struct Run {
    HybridData totals;
    HybridData notifiedTotals;
    std::uint32_t stepCount = 0;
    double stepMeters = 0;
    std::optional<LocationData> trustedPoint;
    Amount stepsSinceTrustedPoint;
    bool isGpsTrusted = false;
    /// Time spent moving under trusted GPS since it was last lost.
    double gpsUptimeSec = 0;
    bool forceStepResolution = false;
    bool useGpsSpeed = false;
  };

  void loseGps();
  void pushTrustedPoint(const LocationData& point);
  Amount measureTo(const LocationData& point);
  void forgetTrustedPoint();
  void chooseSpeedSource(const InstantSpeed& steps);
  void add(const Amount& amount);
  /// A time of 0 stands for now.
  void postDataUpdateNotification(double utcSec = 0);

  const Host& host_;
  HybridProcessorDelegate& delegate_;
  HybridProcessorState state_;
  Run run_;
  InstantSpeedBuffer recentSteps_;
  bool bridgeLastGap_ = false;
};

}  // namespace velora::engine

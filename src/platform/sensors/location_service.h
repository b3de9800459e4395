#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/sensors/sensor_sources.h"
#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/tracked.h"

namespace velora::platform {

/// One user's share of the position source. Callbacks come on later turns of the main thread, and may stop or destroy
/// the manager.
class LocationManager : public Tracked {
public:
  LocationManager() = default;
  ~LocationManager() override { stopUpdatingLocation(); }
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  /// With no source, or with access denied, one error follows.
  void startUpdatingLocation();
  void stopUpdatingLocation();
  void setDesiredAccuracy(double meters);

  std::function<void(const PositionFix&)> onFix;
  std::function<void(LocationError)> onError;

private:
  friend class LocationService;

  void fail(LocationError error) const;

  double desiredAccuracyMeters_ = engine::kLocationAccuracyBest;
  bool isUpdating_ = false;
  Timer refusal_;
};

/// Runs the position source while any `LocationManager` is updating, as accurately as the most demanding one asks.
class LocationService : public Shared<LocationService> {
public:
  /// Null on a machine without one.
  explicit LocationService(std::unique_ptr<PositionSource> source);

  bool hasSource() const { return source_ != nullptr; }

  /// Why the source gives no fixes, from its last failure until a fix comes; none without a source.
  std::optional<PositionFailure> problem() const { return problem_; }

  /// As in a tunnel: fixes stop coming, and nothing says so.
  void setSignalLost(bool lost) { isSignalLost_ = lost; }
  /// As when the user withdraws the permission.
  void setAccessDenied(bool denied);

private:
  friend class LocationManager;

  void add(LocationManager& manager);
  void remove(LocationManager& manager);
  void refuseIfUnavailable(LocationManager& manager) const;
  void updateSource();
  void deliver(const PositionFix& fix);
  void deliver(PositionFailure failure);

  std::unique_ptr<PositionSource> source_;
  std::vector<WeakRef<LocationManager>> managers_;
  /// None while the source is stopped.
  std::optional<double> accuracyMeters_;
  std::optional<PositionFailure> problem_;
  bool isSignalLost_ = false;
  bool isAccessDenied_ = false;
};

}  // namespace velora::platform

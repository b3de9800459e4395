#pragma once

#include <optional>

#include "engine/location/location_buffers.h"
#include "engine/location/user_context.h"
#include "engine/location/velocity_filter.h"

namespace velora::engine {

class FixAnalyzer;
class LocationParameters;
class TrackWriter;

/// Chooses which of the trusted fixes become points of the track: few enough that the error of the positions does not
/// add up to distance, and none while the user stands.
class TrackFilter {
public:
  TrackFilter(LocationParameters& parameters, const FixAnalyzer& analyzer, TrackWriter& writer)
      : parameters_(parameters), analyzer_(analyzer), writer_(writer), context_(parameters) {}

  void setMinOutputDistance(double meters) { minOutputMeters_ = meters; }
  void updateTime(double utcSec) { context_.updateTime(utcSec); }
  void reset();

  /// Starts a stretch of track at the fix with which the signal was acquired.
  void setFirstActivePoint(const LocationRaw& fix);
  /// Takes a later GPS fix of the stretch.
  void preProcess(const LocationRaw& fix);
  /// Takes a coarse fix, which is too rough to be filtered.
  void pushWPS(const LocationRaw& fix);

  void countStep();
  void stopStepping() { isStepping_ = false; }
  /// Marks a stop at `utcSec`, unless the fixes show that the user is moving.
  void stopUnlessMoving(double utcSec);
  void forceHighResOutput(double utcSec);

private:
  bool hasLeftStart(const LocationRaw& fix) const;
  void filter(const LocationRaw& fix);
  void watchOverSpeed(double speed, double utcSec);
  void postProcess(const LocationRaw& fix, Velocity velocity);
  LocationRaw snappedToLastPoint(const LocationRaw& fix) const;
  bool isDue(const LocationRaw& fix) const;

  LocationParameters& parameters_;
  const FixAnalyzer& analyzer_;
  TrackWriter& writer_;

  UserContext context_;
  LocationRawBuffer input_{4};
  VelocityFilter velocityFilter_;
  double minOutputMeters_ = 5;
  LocationRaw firstActiveFix_;
  bool hasMoved_ = false;
  bool isStepping_ = false;
  int stepCount_ = 0;
  std::optional<double> overSpeedSince_;
  std::optional<LocationRaw> lastFilteredFix_;
  std::optional<LocationRaw> lastCoarseFix_;
  double lastOutputTime_ = 0;
  bool forceNextOutput_ = false;
};

}  // namespace velora::engine

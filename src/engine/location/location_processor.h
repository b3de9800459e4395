#pragma once

#include <cstdint>
#include <optional>

#include "engine/location/fix_analyzer.h"
#include "engine/location/location_data.h"
#include "engine/location/location_parameters.h"
#include "engine/location/location_speed.h"
#include "engine/location/receiver_status.h"
#include "engine/location/track_filter.h"
#include "engine/location/track_writer.h"

namespace velora::engine {

/// Turns the fixes of the location service into a clean, thinned track, and tells how good the signal is.
///
/// This class decides whether the receiver is to be trusted. Fixes that are go on to the `TrackFilter`, and those it
/// chooses to the `TrackWriter`. Bad fixes are dropped and show only in the state.
/// Only three points can wait: `pop` them all after every call that is given a fix, a time or a step.
class LocationProcessor {
public:
  explicit LocationProcessor(LocationPositioningMode mode = LocationPositioningMode::Gps);
  LocationProcessor(const LocationProcessor&) = delete;
  LocationProcessor& operator=(const LocationProcessor&) = delete;

  void push(const LocationRaw& fix);
  /// To be called once a second: it is what notices that the fixes have stopped.
  void updateTime(double utcSec);
  void stepMeasurement(int speedCmSec, int stepTimeUs);
  void steppingState(bool isStepping);
  /// Brings the track up to the latest fix, however close to the last point that is.
  void forceHighResOutput(double utcSec);

  /// The oldest point not yet delivered.
  std::optional<LocationData> pop() { return writer_.pop(); }

  LocationState state() const { return status_.state(); }
  void setState(LocationState state);
  /// See `LocationStatus`.
  std::uint32_t getStatus() const { return status_.flags(); }
  double getSignalLevel() const { return status_.getSignalLevel(); }
  int getSignalQuality() const { return status_.getSignalQuality(); }
  void updateSignalStatus() { status_.updateSignalStatus(); }

  /// The mode turns `Unrestricted` by itself when the user stays too fast for it.
  LocationUserMode userMode() const { return parameters_.userMode(); }
  void setUserMode(LocationUserMode mode);
  LocationPositioningMode getPositioningMode() const { return status_.positioningMode(); }
  void setPositioningMode(LocationPositioningMode mode);
  /// Accepts rougher and rarer fixes, and those without a speed.
  void relaxConstraints(bool relax);
  void setMinOutputDistance(double meters) { track_.setMinOutputDistance(meters); }
  /// Gives the points their calories. May be null; otherwise the caller keeps it alive.
  void setMotionCalibration(const MotionCalibration* calibration) { writer_.setMotionCalibration(calibration); }
  /// Continues an earlier track: the first point is measured from this one.
  void startLocation(const LocationData& point) { writer_.startLocation(point); }

  /// Forgets the current stretch. The state, the signal and the points already made stay.
  void reset();

  static double distanceMeters(const LocationData& from, const LocationData& to);

private:
  /// The time spent on the way to the next state.
  struct Phase {
    bool hasLasted(double seconds, int minFixes, double utcSec) const {
      return utcSec - startUtcSec > seconds && fixes >= minFixes;
    }

    double startUtcSec = 0;
    int fixes = 0;
  };

  void pushGps(const LocationRaw& fix);
  void pushWPS(const LocationRaw& fix);
  bool admit(const LocationRaw& fix, bool isInOrder);
  void analyze(const LocationRaw& fix);
  bool passesRateControl(const LocationRaw& fix);
  void awaitSignal(const LocationRaw& fix);
  void acquire(const LocationRaw& fix);
  void follow(const LocationRaw& fix);
  bool isActive() const { return state() == LocationState::Active; }

  LocationParameters parameters_;
  ReceiverStatus status_;
  FixAnalyzer analyzer_{parameters_};
  LocationSpeed locationSpeed_;
  TrackWriter writer_{parameters_, analyzer_, locationSpeed_, status_};
  TrackFilter track_{parameters_, analyzer_, writer_};

  /// Of the latest fix or tick.
  double latestTime_ = 0;
  double lastFixTime_ = 0;
  std::optional<double> lastAcceptedTime_;
  Phase phase_;
};

}  // namespace velora::engine

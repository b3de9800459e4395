#pragma once

#include <memory>

#include "engine/base/host.h"
#include "engine/hub/activity_data.h"
#include "engine/hub/location_wrapper_delegate.h"
#include "engine/location/location_processor.h"

namespace velora::engine {

class EnginePrefs;

/// The signal as the application shows it: the level, kept on that side of 0.4 which tells the receiver's state.
double gpsSignalStrength(LocationState state, double signalLevel);

/// Runs one location processor: feeds it, ticks its clock, and hands each point it makes to the delegate at once.
class LocationWrapper {
public:
  LocationWrapper(Host& host, EnginePrefs& prefs, LocationWrapperDelegate& delegate);

  /// The last fix ever received, to centre a map on; all zeros when there has been none.
  static LocationRaw lastRawLocation(const EnginePrefs& prefs);

  void pushLocation(const LocationRaw& fix);
  void pushStep(const StepData& step);
  void pushSteppingState(bool isStepping);
  void flushHighResLocations();
  /// Stops the clock and all calls to the delegate, which may do this during one.
  void invalidate();

  /// For its settings and its status. Data must go through the wrapper.
  LocationProcessor& processor() { return processor_; }
  double gpsSignalStrength() const;
  const LocationData& currentLocation() const { return currentLocation_; }

private:
  void timerUpdate();
  void popData();

  Host& host_;
  EnginePrefs& prefs_;
  LocationWrapperDelegate* delegate_;
  LocationProcessor processor_{LocationPositioningMode::Gps};
  LocationData currentLocation_;
  std::unique_ptr<Timer> updateTimer_;
};

}  // namespace velora::engine

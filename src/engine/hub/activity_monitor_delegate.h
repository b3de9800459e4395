#pragma once

#include "engine/base/host.h"
#include "engine/base/weak_ref.h"
#include "engine/hub/activity_snapshot.h"

namespace velora::engine {

class ActivityMonitor;

/// May be destroyed at any time without telling the monitor. It may do anything in a call but destroy the engine.
class ActivityMonitorDelegate : public virtual WeakTarget {
public:
  virtual void activityMonitorDidUpdateWithSnapshot(ActivityMonitor&, const ActivitySnapshot&) {}
  /// The user has denied access to the location.
  virtual void activityMonitorLocationDidFail() {}
  virtual void motionSamplesStarted() {}
  virtual void motionSamplesEnded() {}
};

/// For tools that want every event of the engine rather than a periodic snapshot.
class ActivityMonitorSubscriber : public virtual WeakTarget {
public:
  virtual void activityMonitorDidUpdateWithStep(const StepData&, const ActivitySnapshot&) {}
  virtual void activityMonitorDidUpdateWithLocation(const LocationData&, const ActivitySnapshot&) {}
  virtual void activityMonitorDidUpdateWithHybrid(const HybridData&, const ActivitySnapshot&) {}
  virtual void activityMonitorDidUpdateWithLocationRaw(const LocationRaw&) {}
  virtual void activityMonitorDidUpdateWithSteppingState(bool /*isStepping*/, double /*detectionTimeUtcSec*/) {}
  virtual void activityMonitorLocationDidFailWithError(LocationError) {}
};

}  // namespace velora::engine

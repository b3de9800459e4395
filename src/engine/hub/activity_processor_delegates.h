#pragma once

#include "engine/base/host.h"
#include "engine/base/weak_ref.h"
#include "engine/hub/activity_data.h"

namespace velora::engine {

/// Hears every event of the hub. The records are valid only during the call. A subscriber may remove itself in one.
class ActivityProcessorSubscriber : public virtual WeakTarget {
public:
  virtual void activityProcessorDidUpdateWithStep(const StepData&, const ActivitySnapshotData&,
                                                  const ActivitySummaryData&) {}
  virtual void activityProcessorDidUpdateWithSteppingState(bool /*isStepping*/, double /*detectionTimeUtcSec*/) {}
  virtual void activityProcessorDidUpdateWithLocationRaw(const LocationRaw&) {}
  virtual void activityProcessorDidUpdateWithLocation(const LocationData&, const ActivitySnapshotData&,
                                                      const ActivitySummaryData&) {}
  /// The amounts of the update are increments.
  virtual void activityProcessorDidUpdateWithHybrid(const HybridData&, const ActivitySnapshotData&,
                                                    const ActivitySummaryData&) {}
  virtual void activityProcessorLocationDidFailWithError(LocationError) {}
};

/// Hears whether the sensors deliver.
class ActivityProcessorSampleMonitorDelegate : public virtual WeakTarget {
public:
  virtual void motionSamplesStarted() = 0;
  virtual void motionSamplesEnded() = 0;
  virtual void activityProcessorLocationDidFailWithError(LocationError error) = 0;
};

class ActivityProcessorAccelLapseDelegate : public virtual WeakTarget {
public:
  /// Samples have come back after a gap so long that step detection had to start afresh.
  virtual void accelLapsedForInterval(double seconds) = 0;
};

}  // namespace velora::engine

#pragma once

#include <functional>
#include <memory>

#include "engine/hub/activity_monitor_delegate.h"
#include "engine/hub/activity_processor_delegates.h"
#include "engine/hub/engine_services.h"

namespace velora::engine {

class ActivityProcessor;

/// Only `Indoor` turns GPS off.
enum class LocationMode { Unspecified = 0, Outdoor = 1, Indoor = 2 };

/// Turns the sensors on and off for the application, and delivers live snapshots while they run.
class ActivityMonitor final : private ActivityProcessorSubscriber, private ActivityProcessorSampleMonitorDelegate {
public:
  ActivityMonitor(EngineServices services, ActivityProcessor& hub, std::function<RecordingState()> recordingState);
  ~ActivityMonitor() override;

  /// The delegate gets a snapshot every interval, or with an interval of 0 after every change of distance or speed.
  /// Starting again restarts the sensors.
  void startMonitoringWithUpdateInterval(double seconds);
  void endMonitoring();
  bool isMonitoring() const { return isMonitoring_; }
  void resetAllCounters();

  /// Its totals are those of all monitoring since the last reset, not those of a recording.
  ActivitySnapshot snapshot();

  /// Not owned. Null once the delegate has been destroyed.
  ActivityMonitorDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ActivityMonitorDelegate* delegate);

  LocationMode locationMode() const { return locationMode_; }
  /// Turns GPS on or off at once, even while not monitoring.
  void setLocationMode(LocationMode mode);

  /// For the engine's own tools: every event, and the finer settings of the sensors.
  void addSubscriber(ActivityMonitorSubscriber* subscriber);
  void removeSubscriber(ActivityMonitorSubscriber* subscriber);
  ActivityProcessor& processor() { return hub_; }

private:
  void activityProcessorDidUpdateWithStep(const StepData& step, const ActivitySnapshotData& data,
                                          const ActivitySummaryData& totals) override;
  void activityProcessorDidUpdateWithSteppingState(bool isStepping, double detectionTimeUtcSec) override;
  void activityProcessorDidUpdateWithLocationRaw(const LocationRaw& fix) override;
  void activityProcessorDidUpdateWithLocation(const LocationData& point, const ActivitySnapshotData& data,
                                              const ActivitySummaryData& totals) override;
  void activityProcessorDidUpdateWithHybrid(const HybridData& update, const ActivitySnapshotData& data,
                                            const ActivitySummaryData& totals) override;
  void activityProcessorLocationDidFailWithError(LocationError error) override;
  void motionSamplesStarted() override;
  void motionSamplesEnded() override;

  void setUpDelivery();
  void deliverSnapshot();

  EngineServices services_;
  ActivityProcessor& hub_;
  std::function<RecordingState()> recordingState_;
  WeakRef<ActivityMonitorDelegate> delegate_;
  WeakList<ActivityMonitorSubscriber> subscribers_;
  std::unique_ptr<Timer> timer_;
  double updateIntervalSec_ = 0;
  LocationMode locationMode_ = LocationMode::Outdoor;
  bool isMonitoring_ = false;
};

}  // namespace velora::engine

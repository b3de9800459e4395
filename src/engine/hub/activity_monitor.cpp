/*
 * Stands between the application and the hub: it switches the hub's components and passes its
 * events on. The delegate gets snapshots from a timer or, with an interval of 0, from the hub's
 * fused updates, while subscribers get each event as it arrives. The hub subscription exists only
 * when one of those two needs it, and setUpDelivery decides that anew whenever the delegate, the
 * interval or the set of subscribers changes.
 */
#include "engine/hub/activity_monitor.h"

#include <string>
#include <utility>

#include "engine/base/debug_log.h"
#include "engine/hub/activity_processor.h"

namespace velora::engine {

ActivityMonitor::ActivityMonitor(EngineServices services, ActivityProcessor& hub,
                                 std::function<RecordingState()> recordingState)
    : services_(services), hub_(hub), recordingState_(std::move(recordingState)) {}

ActivityMonitor::~ActivityMonitor() {
  endMonitoring();
}

// The hub ignores the activation of a component that is already active, so ending first is what
// makes a second start restart the sensors. The interval must be stored before setUpDelivery reads
// it.
void ActivityMonitor::startMonitoringWithUpdateInterval(double seconds) {
  endMonitoring();
  hub_.activateComponentType(ComponentType::Motion);
  if (locationMode_ != LocationMode::Indoor) {
    hub_.activateComponentType(ComponentType::Location);
  }
  updateIntervalSec_ = seconds;
  hub_.setSampleMonitorDelegate(this);
  setUpDelivery();
  isMonitoring_ = true;
}

// The exchange makes a repeated call, or the destructor after an explicit end, do nothing. The
// list of subscribers is kept, so the next start connects them to the hub again.
void ActivityMonitor::endMonitoring() {
  if (!std::exchange(isMonitoring_, false)) {
    return;
  }
  hub_.deactivateComponentType(ComponentType::Motion, /*shuttingDown=*/true);
  hub_.deactivateComponentType(ComponentType::Location, /*shuttingDown=*/true);
  hub_.setSampleMonitorDelegate(nullptr);
  hub_.removeSubscriber(this);
  timer_.reset();
}

void ActivityMonitor::resetAllCounters() {
  hub_.resetCounters();
}

// Combines the hub's refreshed readings with its running totals. The recording state is filled in
// only here; the snapshots built for subscribers below do not set it.
ActivitySnapshot ActivityMonitor::snapshot() {
  ActivitySnapshot snapshot = ActivitySnapshot::from(hub_.getSnapshot(), hub_.getCumulative());
  snapshot.recordingState = recordingState_();
  return snapshot;
}

void ActivityMonitor::setDelegate(ActivityMonitorDelegate* delegate) {
  delegate_ = delegate;
  setUpDelivery();
}

void ActivityMonitor::setLocationMode(LocationMode mode) {
  locationMode_ = mode;
  services_.log.logDebug("[A:MONI]:location mode " + std::to_string(static_cast<int>(mode)));
  if (mode == LocationMode::Indoor) {
    hub_.deactivateComponentType(ComponentType::Location, /*shuttingDown=*/false);
  } else {
    hub_.activateComponentType(ComponentType::Location);
  }
}

void ActivityMonitor::addSubscriber(ActivityMonitorSubscriber* subscriber) {
  if (subscribers_.add(subscriber)) {
    setUpDelivery();
  }
}

void ActivityMonitor::removeSubscriber(ActivityMonitorSubscriber* subscriber) {
  if (subscribers_.remove(subscriber)) {
    setUpDelivery();
  }
}

// With a delegate and an interval of 2, a timer delivers and the hub is needed only for
// subscribers. With an interval of 0 there is no timer, so the delegate alone is reason enough to
// subscribe. The old timer goes first, so that two never deliver side by side.
void ActivityMonitor::setUpDelivery() {
  timer_.reset();
  if (delegate_ && updateIntervalSec_ > 0) {
    timer_ = services_.host.startTimer(updateIntervalSec_, Timer::Mode::Repeating, [this] { deliverSnapshot(); });
  }
  if ((delegate_ && !timer_) || !subscribers_.isEmpty()) {
    hub_.addSubscriber(this);
  } else {
    hub_.removeSubscriber(this);
  }
}

// Checks the delegate at each delivery because it may have been destroyed since the timer was
// started.
void ActivityMonitor::deliverSnapshot() {
  if (delegate_) {
    delegate_->activityMonitorDidUpdateWithSnapshot(*this, snapshot());
  }
}

void ActivityMonitor::activityProcessorDidUpdateWithStep(const StepData& step, const ActivitySnapshotData& data,
                                                         const ActivitySummaryData& totals) {
  // Built once, so that all subscribers see the same moment.
  const ActivitySnapshot moment = ActivitySnapshot::from(data, totals);
  subscribers_.forEach([&](auto& subscriber) { subscriber.activityMonitorDidUpdateWithStep(step, moment); });
}

void ActivityMonitor::activityProcessorDidUpdateWithSteppingState(bool isStepping, double detectionTimeUtcSec) {
  subscribers_.forEach(
      [&](auto& subscriber) { subscriber.activityMonitorDidUpdateWithSteppingState(isStepping, detectionTimeUtcSec); });
}

void ActivityMonitor::activityProcessorDidUpdateWithLocationRaw(const LocationRaw& fix) {
  subscribers_.forEach([&](auto& subscriber) { subscriber.activityMonitorDidUpdateWithLocationRaw(fix); });
}

void ActivityMonitor::activityProcessorDidUpdateWithLocation(const LocationData& point,
                                                             const ActivitySnapshotData& data,
                                                             const ActivitySummaryData& totals) {
  const ActivitySnapshot moment = ActivitySnapshot::from(data, totals);
  subscribers_.forEach([&](auto& subscriber) { subscriber.activityMonitorDidUpdateWithLocation(point, moment); });
}

void ActivityMonitor::activityProcessorDidUpdateWithHybrid(const HybridData& update, const ActivitySnapshotData& data,
                                                           const ActivitySummaryData& totals) {
  // With a positive interval this update may still arrive on behalf of subscribers, and the
  // delegate must then wait for its timer.
  if (updateIntervalSec_ == 0) {
    deliverSnapshot();
  }
  const ActivitySnapshot moment = ActivitySnapshot::from(data, totals);
  subscribers_.forEach([&](auto& subscriber) { subscriber.activityMonitorDidUpdateWithHybrid(update, moment); });
}

// Subscribers hear of each error, the delegate only of a denial. It is looked up after the
// subscribers have run, so one destroyed by them is not called.
void ActivityMonitor::activityProcessorLocationDidFailWithError(LocationError error) {
  subscribers_.forEach([error](auto& subscriber) { subscriber.activityMonitorLocationDidFailWithError(error); });
  if (error == LocationError::Denied && delegate_) {
    delegate_->activityMonitorLocationDidFail();
  }
}

void ActivityMonitor::motionSamplesStarted() {
  if (delegate_) {
    delegate_->motionSamplesStarted();
  }
}

void ActivityMonitor::motionSamplesEnded() {
  if (delegate_) {
    delegate_->motionSamplesEnded();
  }
}

}  // namespace velora::engine

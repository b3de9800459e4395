/*
 * Feeds fixes, steps, stepping changes and clock ticks into one location processor, and after each
 * such input drains the finished points to the delegate. A repeating timer lets the processor
 * advance between inputs. Each raw fix is also stored in the preferences, where it can be looked
 * up without an instance.
 */
#include "engine/hub/location_wrapper.h"

#include <algorithm>

#include "engine/base/engine_prefs.h"
#include "engine/hub/activity_data_layout.h"

namespace velora::engine {
namespace {

constexpr double kTickSec = 1;
// Closer points would mostly measure the receiver's wander.
constexpr double kMinOutputDistanceMeters = 10;

constexpr double kTrackingStrength = 0.4;
constexpr double kWeakestTrackingStrength = 0.41;
constexpr double kStrongestAcquiringStrength = 0.39;

}  // namespace

double gpsSignalStrength(LocationState state, double signalLevel) {
  if (state == LocationState::Active) {
    // An active receiver with a level of 0.3 shows 0.41, while an acquiring one with 0.7 shows
    // 0.39, so the two ranges never meet.
    return std::max(signalLevel, kWeakestTrackingStrength);
  }
  if (state == LocationState::Acquiring) {
    return signalLevel < kTrackingStrength ? signalLevel : kStrongestAcquiringStrength;
  }
  return 0;
}

LocationWrapper::LocationWrapper(Host& host, EnginePrefs& prefs, LocationWrapperDelegate& delegate)
    : host_(host), prefs_(prefs), delegate_(&delegate) {
  processor_.setUserMode(LocationUserMode::Running);
  processor_.setMinOutputDistance(kMinOutputDistanceMeters);
  updateTimer_ = host_.startTimer(kTickSec, Timer::Mode::Repeating, [this] { timerUpdate(); });
}

LocationRaw LocationWrapper::lastRawLocation(const EnginePrefs& prefs) {
  // A missing entry is read as an empty image, so that absence and an unreadable image share one
  // fallback.
  return fromImage<LocationRaw>(prefs.getData(EnginePrefs::kLastRawLocationKey).value_or(ByteBuffer()))
      .value_or(LocationRaw{.horizAccuracyMeters = 0, .vertAccuracyMeters = 0});
}

void LocationWrapper::pushLocation(const LocationRaw& fix) {
  // Storing and announcing come before processing, so the delegate hears of the raw fix before any
  // point made from it.
  prefs_.setData(EnginePrefs::kLastRawLocationKey, imageOf(fix));
  if (delegate_) {
    delegate_->didUpdateLocationRaw(fix);
  }
  processor_.push(fix);
  popData();
}

void LocationWrapper::pushStep(const StepData& step) {
  // Centimeters times 1000 over milliseconds gives cm/s: 75 cm in 300 ms is 250. A step without
  // active time counts as speed 0, which avoids dividing by zero.
  const int speedCmSec = step.activeTimeMs > 0 ? step.distanceCm * 1000 / step.activeTimeMs : 0;
  processor_.stepMeasurement(speedCmSec, step.activeTimeMs * 1000);
  popData();
}

void LocationWrapper::pushSteppingState(bool isStepping) {
  processor_.steppingState(isStepping);
  popData();
}

void LocationWrapper::flushHighResLocations() {
  processor_.forceHighResOutput(host_.nowUtcSec());
  popData();
}

void LocationWrapper::invalidate() {
  updateTimer_.reset();
  // popData() tests this pointer for every point, so a delegate that invalidates during a call
  // gets none of the points still queued.
  delegate_ = nullptr;
}

double LocationWrapper::gpsSignalStrength() const {
  return engine::gpsSignalStrength(processor_.state(), processor_.getSignalLevel());
}

void LocationWrapper::timerUpdate() {
  processor_.updateTime(host_.nowUtcSec());
  popData();
}

void LocationWrapper::popData() {
  while (const std::optional<LocationData> point = processor_.pop()) {
    // Set before the call, so that the delegate already finds the new point in currentLocation().
    currentLocation_ = *point;
    if (delegate_) {
      delegate_->didUpdateLocation(*point);
    }
  }
}

}  // namespace velora::engine

/*
 * Callbacks from the sensors, the wrappers and the fusion become running totals, a live snapshot
 * and notifications here. A detected step raises the step count and active time, while distance
 * and calories grow when the fusion reports an update. Handlers that change the snapshot finish
 * doing so before they call the subscribers. Either wrapper can be absent, so its pointer is
 * tested before each use.
 */
#include <cmath>

#include "engine/hub/activity_processor.h"
#include "engine/hub/core_wrapper.h"
#include "engine/hub/location_wrapper.h"
#include "engine/location/saturate.h"

// The way of the data through the hub: from the sensors to the wrappers, on to the fusion, and out to the subscribers.
namespace velora::engine {
namespace {

// A step of 0.5 s and 0.57 m becomes 500 ms and 57 cm. Speed and cadence stay unset, because
// `didDetectStep` can fill them in only after the fusion has taken the step.
StepData toStepData(const StepInfo& info) {
  // Rounded to the units they were measured in: 0.57 m times 100 falls just short of 57.
  return {.baseTimeUtcSec = info.detectionTime,
          .activeTimeMs = saturateTo<std::uint16_t>(std::round(info.durationSecs * 1e6) / 1000),
          .distanceCm = saturateTo<std::uint16_t>(std::round(info.distanceMeters * 100)),
          .calories = saturateTo<std::uint16_t>(info.calories)};
}

}  // namespace

void ActivityProcessor::didAccelerate(const AccelerationSample& sample) {
  // A sample that arrives while motion is off is dropped.
  if (core_) {
    core_->pushAccelerometerSample(sample);
  }
}

void ActivityProcessor::didUpdateToLocation(const PositionFix& fix) {
  if (location_) {
    // The values are passed by position, so their order must follow the fields of the type that
    // `pushLocation` takes.
    location_->pushLocation({fix.utcSec, fix.latitudeDegrees, fix.longitudeDegrees, fix.altitudeMeters,
                             fix.horizAccuracyMeters, fix.vertAccuracyMeters, fix.speed, fix.course});
  }
}

void ActivityProcessor::locationDidFail(LocationError error) {
  subscribers_.forEach([error](auto& subscriber) { subscriber.activityProcessorLocationDidFailWithError(error); });
  if (sampleMonitor_) {
    sampleMonitor_->activityProcessorLocationDidFailWithError(error);
  }
}

void ActivityProcessor::didDetectStep(const StepInfo& info) {
  // Distance and calories are left to `didUpdateData`; adding them here as well would count them
  // twice.
  ++cumulative_.stepCount;
  cumulative_.activeTimeSec += info.durationSecs;
  snapshot_.timeUtcSec = now();

  StepData step = toStepData(info);
  // The push has to precede `refreshStepSpeed`, which reads speed and cadence back from the
  // fusion. The location wrapper and the subscribers then get the completed step, with 1.5 m/s
  // written as 150 cm/s.
  fusion_.pushStep(step);
  refreshStepSpeed();
  step.speedCmSec = saturateTo<std::uint16_t>(snapshot_.accelSpeed * 100);
  step.cadenceStepsPerMin = saturateTo<std::uint8_t>(snapshot_.cadenceStepsPerMin);
  if (location_) {
    location_->pushStep(step);
  }
  // The totals are copied once, so subscribers to this event see the same figures even if
  // `cumulative_` changes during the loop. The snapshot is passed as the live record.
  const ActivitySummaryData totals = getCumulative();
  subscribers_.forEach(
      [&](auto& subscriber) { subscriber.activityProcessorDidUpdateWithStep(step, snapshot_, totals); });
}

void ActivityProcessor::didDetectSteppingState(bool isStepping, double detectionTimeUtcSec) {
  if (location_) {
    location_->pushSteppingState(isStepping);
  }
  fusion_.pushSteppingState(isStepping, detectionTimeUtcSec);
  subscribers_.forEach([&](auto& subscriber) {
    subscriber.activityProcessorDidUpdateWithSteppingState(isStepping, detectionTimeUtcSec);
  });
}

void ActivityProcessor::accelLapsedForInterval(double seconds) {
  if (accelLapseDelegate_) {
    accelLapseDelegate_->accelLapsedForInterval(seconds);
  }
}

void ActivityProcessor::motionSamplesStarted() {
  if (sampleMonitor_) {
    sampleMonitor_->motionSamplesStarted();
  }
}

void ActivityProcessor::motionSamplesEnded() {
  if (sampleMonitor_) {
    sampleMonitor_->motionSamplesEnded();
  }
}

void ActivityProcessor::didUpdateLocationRaw(const LocationRaw& fix) {
  subscribers_.forEach([&](auto& subscriber) { subscriber.activityProcessorDidUpdateWithLocationRaw(fix); });
}

void ActivityProcessor::didUpdateLocation(const LocationData& point) {
  snapshot_.timeUtcSec = now();
  // The point is stored before the fusion gets it, so that an update raised during the push would
  // already carry the new place.
  snapshot_.locationData = point;
  fusion_.pushLocation(point);
  snapshot_.locationSpeed = fusion_.calculateLocationSpeed();
  const ActivitySummaryData totals = getCumulative();
  subscribers_.forEach(
      [&](auto& subscriber) { subscriber.activityProcessorDidUpdateWithLocation(point, snapshot_, totals); });
}

void ActivityProcessor::didUpdateData(const HybridData& update) {
  cumulative_.distanceMeters += update.distanceMeters;
  cumulative_.calories += update.calories;
  snapshot_.timeUtcSec = now();
  snapshot_.speedMetersPerSec = update.speedMetersPerSec;
  snapshot_.gpsSignalActiveFlag = (update.statusFlags & HybridStatus::kGpsTrusted) != 0;
  snapshot_.locationSpeed = fusion_.calculateLocationSpeed();
  refreshStepSpeed();
  const ActivitySummaryData totals = getCumulative();
  subscribers_.forEach(
      [&](auto& subscriber) { subscriber.activityProcessorDidUpdateWithHybrid(update, snapshot_, totals); });
}

// The accel table is used whichever table is current. Adding 0.5 makes a conversion that drops the
// fraction round to the nearest unit.
std::uint32_t ActivityProcessor::getCalories(const LocationData& from, const LocationData& to) const {
  const double meters = LocationProcessor::distanceMeters(from, to);
  return saturateToUnsigned(tables_.accel.table.getCalories(meters, to.baseTimeUtcSec - from.baseTimeUtcSec) + 0.5);
}

double ActivityProcessor::getAccelUptime() const {
  return core_ ? core_->getAccelUptime() : 0;
}

bool ActivityProcessor::maybeStepping() const {
  return core_ && core_->maybeStillStepping();
}

// Speed and cadence come from one calculation, so the pair in the snapshot describes the same
// steps.
void ActivityProcessor::refreshStepSpeed() {
  const InstantSpeed steps = fusion_.calculateInstantAccelSpeed();
  snapshot_.accelSpeed = steps.metersPerSec;
  snapshot_.cadenceStepsPerMin = steps.cadenceStepsPerMin;
}

}  // namespace velora::engine

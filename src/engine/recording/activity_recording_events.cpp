// What a recording does with the hub's events, which reach it only while it records.
#include "engine/recording/activity_recording.h"
#include "engine/recording/summary_arithmetic.h"

namespace velora::engine {
namespace {

constexpr double kMsPerSec = 1000;

}  // namespace

// A step began `activeTimeMs` before its base time. With a resume at 100.0 s, a step of 400 ms
// based at 100.2 s began at 99.8 s and is dropped, while one based at 100.5 s began at 100.1 s and
// counts.
void ActivityRecording::activityProcessorDidUpdateWithStep(const StepData& step, const ActivitySnapshotData&,
                                                           const ActivitySummaryData&) {
  // Steps are recognised a few at a time, so the first ones reported may have been taken before the start.
  if (!isRecording() || step.baseTimeUtcSec - step.activeTimeMs / kMsPerSec < *data_.resumeUtcSec) {
    return;
  }
  addStep(data_.cumulative, step);
  autocal_.pushStepWithData(step);
  // Counting and writing belong in the same call: `restore()` takes a file with fewer steps than
  // the totals count as a sign of lost records.
  files_.steps.appendRecord({step, durationSecSinceTimeUtcSec(step.baseTimeUtcSec)});
}

void ActivityRecording::activityProcessorDidUpdateWithSteppingState(bool isStepping, double) {
  autocal_.pushSteppingState(isStepping);
}

void ActivityRecording::activityProcessorDidUpdateWithLocation(const LocationData& point, const ActivitySnapshotData&,
                                                               const ActivitySummaryData&) {
  if (!isRecording()) {
    return;
  }
  // Unlike steps and fused updates, a position is placed in the run by when it arrives, not by a
  // time of its own.
  LocationRecord record{point, durationSecSinceTimeUtcSec(now())};
  record.locationData.statusFlags |= LocationStatus::kRecorded;
  // The exchange clears the flag that `resume()` set, so only one position after each resume is
  // marked. The mark goes to the file and the display, while the autocalibration gets the point as
  // it came.
  if (std::exchange(firstLocationSinceResumed_, false)) {
    record.locationData.statusFlags |= LocationStatus::kFirstAfterResume;
  }
  files_.locations.appendRecord(record);
  if (displayContext_) {
    displayContext_->addLocation(record.locationData, record.durationSec);
  }
  autocal_.pushLocationWithData(point);
}

void ActivityRecording::activityProcessorDidUpdateWithHybrid(const HybridData& update, const ActivitySnapshotData&,
                                                             const ActivitySummaryData&) {
  if (!isRecording()) {
    return;
  }
  addHybrid(data_.cumulative, update);
  files_.hybrids.appendRecordOrdered({update, durationSecSinceTimeUtcSec(update.baseTimeUtcSec)});
}

void ActivityRecording::accelLapsedForInterval(double seconds) {
  // Time lost during a pause is left out, as the duration it is later weighed against has no
  // pauses either.
  if (isRecording()) {
    data_.cumulative.deadAccelTimeSec += seconds;
  }
}

}  // namespace velora::engine

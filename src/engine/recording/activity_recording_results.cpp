// What can be asked of a recording, during the run and after it.
#include <algorithm>

#include "engine/hub/activity_processor.h"
#include "engine/hub/location_wrapper.h"
#include "engine/recording/activity_recording.h"
#include "engine/recording/snapshot_queries.h"

namespace velora::engine {
namespace {

// With more of the run unseen by the accelerometer, the counted steps would be stretched to cover the missing ones.
constexpr double kMaxDeadAccelShare = 0.03;
// Suitability is tried with a true distance that is a believable way off the measured one.
constexpr double kTrialDistanceFactor = 1.1;

}  // namespace

ActivitySummary ActivityRecording::getSummary() const {
  ActivitySummary summary = data_.cumulative;
  // The stored duration covers closed intervals only, so the open one is added here. If the clock
  // is set back to before the resume, the sum would fall below what was already run, and the
  // maximum prevents that.
  if (isRecording()) {
    summary.durationSec = std::max(summary.durationSec, durationSecSinceTimeUtcSec(now()));
  }
  summary.fileName = id_;
  return summary;
}

// Turns a clock time into active duration, pauses left out. With 600 s run before a pause and a
// resume at 5000, the time 5030 gives 630. Without an open interval the stored total comes back
// whatever the time, and a time before the resume gives less than that total.
double ActivityRecording::durationSecSinceTimeUtcSec(double utcSec) const {
  return data_.cumulative.durationSec + (data_.resumeUtcSec ? utcSec - *data_.resumeUtcSec : 0);
}

std::optional<ActivityRecordingSegment> ActivityRecording::getCurrentSegment() const {
  return isActive() ? getSegmentAtIndex(getNumberOfSegments() - 1) : std::nullopt;
}

std::optional<ActivityRecordingSegment> ActivityRecording::getSegmentAtIndex(int index) const {
  if (index < 0 || index >= getNumberOfSegments()) {
    return std::nullopt;
  }
  // `shared_from_this()` needs a recording that a shared pointer already owns, which is how
  // `ActivityRecorder` makes each one.
  return ActivityRecordingSegment(shared_from_this(), index);
}

SnapshotQueries ActivityRecording::queries() const {
  const auto closed = files_.events.records();
  std::vector<RecordingEventData> intervals(closed.begin(), closed.end());
  // The interval in progress has no event in the file yet, so it is added to this copy as if it
  // ended now. Once paused, the run has its last interval in the file, and adding it again would
  // count it twice.
  if (isRecording()) {
    intervals.push_back(openInterval(now()));
  }
  return SnapshotQueries({.totals = getSummary(),
                          .steps = files_.steps.records(),
                          .hybrids = files_.hybrids.records(),
                          .locations = files_.locations.records(),
                          .intervals = std::move(intervals)});
}

std::vector<ActivitySnapshot> ActivityRecording::getSnapshotsByTime(SnapshotResolution resolution, double startUtcSec,
                                                                    double endUtcSec) const {
  // `invalidate()` has closed the files by then, so an inactive recording must return before it
  // reads them.
  if (getState() == RecordingState::Inactive) {
    return {};
  }
  return queries().byTime(resolution, startUtcSec, endUtcSec);
}

std::vector<ActivitySnapshot> ActivityRecording::getSnapshotsByDuration(SnapshotResolution resolution,
                                                                        double startDurationSec,
                                                                        double endDurationSec) const {
  if (getState() == RecordingState::Inactive) {
    return {};
  }
  return queries().byDuration(resolution, startDurationSec, endDurationSec);
}

std::optional<ActivitySnapshot> ActivityRecording::getSnapshotAtDistance(double meters) const {
  if (getState() == RecordingState::Inactive) {
    return std::nullopt;
  }
  return queries().atDistance(meters);
}

std::shared_ptr<ActivityRecordingDisplayContext> ActivityRecording::createDisplayContext() {
  if (getState() == RecordingState::Inactive) {
    return nullptr;
  }
  // The recording owns the context, so a strong pointer in the callback would form a cycle, and
  // neither would ever be freed.
  if (!displayContext_) {
    // A map may keep its context longer than the engine lives.
    displayContext_ = std::make_shared<ActivityRecordingDisplayContext>([weakSelf = weak_from_this()] {
      const auto self = weakSelf.lock();
      // Holding the recording is not enough: once it is inactive, the preferences that it borrowed
      // may be gone, so the state is checked before they are read.
      if (!self || self->getState() == RecordingState::Inactive) {
        return LocationRaw();
      }
      return LocationWrapper::lastRawLocation(self->context_.services.prefs);
    });
    // Catches up with the positions already on file; from here on
    // `activityProcessorDidUpdateWithLocation()` adds each new one.
    displayContext_->feedRecords(files_.locations.records());
  }
  return displayContext_;
}

bool ActivityRecording::writeAsGPXToFilename(const std::filesystem::path& path, const GpxHeader& header) const {
  return getState() != RecordingState::Inactive && writeGpx(path, header, files_.locations.records());
}

bool ActivityRecording::isSuitableForCalibration() {
  // A run measured at 5000 m is tried as 5500 m, and nothing is changed by the trial.
  const double trialMeters = kTrialDistanceFactor * data_.cumulative.accelDistance;
  return calibrateToDistanceMeters(trialMeters, /*commit=*/false) == CalibrationResult::Ok;
}

CalibrationResult ActivityRecording::calibrateToDistanceMeters(double meters, bool commit) {
  const ActivitySummaryData& totals = data_.cumulative;
  // In a run of 1800 s, 50 s without accelerometer data are accepted and 60 s are not. A run of no
  // duration is unsuitable too, since zero reaches the limit of zero. `finish()` has to set the
  // finished state before it calls this.
  if (getState() != RecordingState::Finished || files_.steps.records().empty() ||
      totals.deadAccelTimeSec >= kMaxDeadAccelShare * totals.durationSec) {
    return CalibrationResult::Unsuitable;
  }
  std::vector<StepData> steps;
  std::ranges::transform(files_.steps.records(), std::back_inserter(steps), &StepRecord::stepData);
  const CalibrationResult result = context_.hub.adjustCalibrationWithSteps(
      steps, meters, {.commit = commit, .locationMode = data_.isLocationMode, .autoCal = data_.autoCalApplied});
  // Trials and failed fits leave the earlier calibration note as it was.
  if (commit && result == CalibrationResult::Ok) {
    data_.calibration = {.utcSec = now(), .distanceMeters = meters};
  }
  return result;
}

std::optional<double> ActivityRecording::autoCalibrationDistanceMeters() const {
  // The flag tells that `finish()` took the GPS distance, not how the fit then turned out.
  return data_.autoCalApplied ? std::optional(data_.autoCalDistanceMeters) : std::nullopt;
}

}  // namespace velora::engine

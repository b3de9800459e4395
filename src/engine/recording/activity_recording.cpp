// The life of a recording, from its start or restoring to its end.
#include "engine/recording/activity_recording.h"

#include <algorithm>

#include "engine/hub/activity_processor.h"
#include "engine/recording/blob_store.h"
#include "engine/recording/summary_arithmetic.h"

namespace velora::engine {
namespace {

// The most that a killed process loses of a run.
constexpr double kCommitIntervalSec = 10;

/// Removes from the end of the file the records that lie beyond this active duration.
template <typename Record>
void dropRecordsAfter(RecordingDB<Record>& file, double durationSec) {
  std::uint32_t count = file.getRecordCount();
  Record last;
  while (count > 0 && file.getRecordAtIndex(count - 1, last) == StorageResult::Ok && last.durationSec > durationSec) {
    --count;
  }
  file.truncate(count);
}

}  // namespace

ActivityRecording::ActivityRecording(RecordingContext context, std::string id)
    : context_(std::move(context)),
      id_(std::move(id)),
      files_(context_.services.host),
      updates_(*this, context_.services.host, context_.hub) {}

bool ActivityRecording::start() {
  if (!files_.open(context_.services.files, id_)) {
    return false;
  }
  ActivityProcessor& hub = context_.hub;
  data_.isLocationMode = hub.isLocationEnabledMode();
  data_.cumulative.startTimeUtcSec = now();
  data_.resumeUtcSec = data_.cumulative.startTimeUtcSec;
  data_.cumulative.signalLossCount = hub.getSnapshot().gpsSignalActiveFlag ? 0 : 1;
  data_.calibrationTableAtStart = hub.currentCalibrationTable().getTableData();
  hub.notifyUserStartedRecording();
  openSegment();
  autocal_.start();
  data_.state = RecordingState::Recording;
  commit();
  startListening();
  return true;
}

bool ActivityRecording::restore(RecordingMetadata stored) {
  if (!files_.open(context_.services.files, id_)) {
    return false;
  }
  data_ = std::move(stored);
  // Each step and each trusted position reaches its file within the turn that counts it, before any totals that count
  // it are stored: no end of the process leaves one counted and not written.
  hasLostRecords_ = files_.steps.getRecordCount() < data_.cumulative.stepCount ||
                    files_.locations.getRecordCount() < data_.cumulative.locationCount;
  hasKeptNoRecords_ = hasLostRecords_ && files_.steps.getRecordCount() == 0 && files_.locations.getRecordCount() == 0;
  const bool wasShutDown = std::exchange(data_.isGracefulShutdown, false);
  if (isActive() && context_.metaStore.isMarked(id_)) {
    finishFromRecords();
    return true;
  }
  if (!isRecording()) {
    return true;
  }
  if (!wasShutDown) {
    closeKilledInterval();
  }
  commit();
  if (isRecording()) {
    startListening();
  }
  return true;
}

void ActivityRecording::closeKilledInterval() {
  const RecordingEventData interval = openInterval(data_.commitUtcSec);
  // The kill may have come between a pause's event and its commit.
  const auto events = files_.events.records();
  if (events.empty() || events.back().startTimeUtcSec != interval.startTimeUtcSec) {
    files_.events.appendRecord(interval);
  }
  closeInterval(interval.endTimeUtcSec);
  // The totals know nothing of later records, which would overlap the resumed run and shorten one of its splits.
  dropRecordsAfter(files_.steps, data_.cumulative.durationSec);
  dropRecordsAfter(files_.hybrids, data_.cumulative.durationSec);
}

// The runner ended the run on a disk that took no more of its totals, only the mark of its end. What the records that
// did reach the disk add since the last stored totals is counted again, up to the end of the last interval stored.
void ActivityRecording::finishFromRecords() {
  const double countedSec =
      isRecording() ? durationSecSinceTimeUtcSec(data_.commitUtcSec) : data_.cumulative.durationSec;
  double endSec = countedSec;
  const auto events = files_.events.records();
  if (!events.empty()) {
    endSec =
        std::max(endSec, events.back().cumulativeSec + events.back().endTimeUtcSec - events.back().startTimeUtcSec);
  }
  if (isRecording() && (events.empty() || events.back().startTimeUtcSec < *data_.resumeUtcSec)) {
    files_.events.appendRecord(openInterval(data_.commitUtcSec, RecordingEventType::Finish));
  }
  const auto isUncounted = [&](const auto& record) {
    return record.durationSec > countedSec && record.durationSec <= endSec;
  };
  for (const StepRecord& step : files_.steps.records()) {
    if (isUncounted(step)) {
      addStep(data_.cumulative, step.stepData);
    }
  }
  for (const HybridDataRecord& update : files_.hybrids.records()) {
    if (isUncounted(update)) {
      addHybrid(data_.cumulative, update.hybridData);
    }
  }
  dropRecordsAfter(files_.steps, endSec);
  dropRecordsAfter(files_.hybrids, endSec);
  data_.cumulative.durationSec = endSec;
  data_.resumeUtcSec.reset();
  data_.state = RecordingState::Finished;
  data_.calibrationTableAtFinish = context_.hub.currentCalibrationTable().getTableData();
  commit();
  files_.releaseResources();
}

void ActivityRecording::pause() {
  pauseFor(RecordingEventType::Pause);
}

void ActivityRecording::pauseFor(RecordingEventType reason) {
  if (!isRecording()) {
    return;
  }
  const RecordingEventData interval = openInterval(now(), reason);
  files_.events.appendRecord(interval);
  context_.hub.flushHighResLocations();
  closeInterval(interval.endTimeUtcSec);
  autocal_.pause();
  stopListening();
  updates_.recordingDidPauseOrResume();
  commit();
}

void ActivityRecording::resume() {
  if (getState() != RecordingState::Paused) {
    return;
  }
  context_.hub.notifyUserStartedRecording();
  data_.resumeUtcSec = now();
  data_.state = RecordingState::Recording;
  autocal_.resume();
  firstLocationSinceResumed_ = true;
  updates_.recordingDidPauseOrResume();
  commit();
  startListening();
}

void ActivityRecording::finish() {
  if (!isActive()) {
    return;
  }
  pauseFor(RecordingEventType::Finish);
  data_.state = RecordingState::Finished;
  updates_.reschedule();
  if (autocal_.stop()) {
    data_.autoCalApplied = true;
    data_.autoCalDistanceMeters = data_.cumulative.distanceMeters;
    calibrateToDistanceMeters(data_.autoCalDistanceMeters, /*commit=*/true);
  }
  data_.calibrationTableAtFinish = context_.hub.currentCalibrationTable().getTableData();
  commit();
  files_.releaseResources();
  context_.didFinish(*this);
}

void ActivityRecording::invalidate() {
  if (isRecording()) {
    closeInterval(now());
    stopListening();
  }
  data_.state = RecordingState::Inactive;
  commitTimer_.reset();
  unstoredFinish_.reset();
  updates_.reschedule();
  files_.close();
}

void ActivityRecording::startListening() {
  commitTimer_ = context_.services.host.startTimer(kCommitIntervalSec, Timer::Mode::Repeating, [this] { commit(); });
  context_.hub.setAccelLapseDelegate(this);
  context_.hub.addSubscriber(this);
  context_.hub.flushHighResLocations();
}

void ActivityRecording::stopListening() {
  commitTimer_.reset();
  context_.hub.setAccelLapseDelegate(nullptr);
  context_.hub.removeSubscriber(this);
}

RecordingEventData ActivityRecording::openInterval(double endUtcSec, RecordingEventType type) const {
  // A clock that is set back must not take time off the run.
  return {.type = type,
          .startTimeUtcSec = *data_.resumeUtcSec,
          .endTimeUtcSec = std::max(endUtcSec, *data_.resumeUtcSec),
          .cumulativeSec = data_.cumulative.durationSec};
}

void ActivityRecording::closeInterval(double endUtcSec) {
  data_.cumulative.durationSec = durationSecSinceTimeUtcSec(std::max(endUtcSec, *data_.resumeUtcSec));
  data_.resumeUtcSec.reset();
  data_.state = RecordingState::Paused;
}

std::optional<ActivityRecordingSegment> ActivityRecording::startSegment() {
  if (!isActive() || data_.segments.size() >= RecordingMetadata::kMaxSegments) {
    return std::nullopt;
  }
  context_.hub.notifyUserStartedRecording();
  data_.segments.back().stop(now(), getSummary());
  openSegment();
  commit();
  return getCurrentSegment();
}

void ActivityRecording::openSegment() {
  data_.segments.push_back({.number = static_cast<std::uint16_t>(data_.segments.size()),
                            .startUtcSec = now(),
                            .stopUtcSec = std::nullopt,
                            .totals = getSummary()});
}

void ActivityRecording::commit() {
  data_.commitUtcSec = now();
  // The last blob stays, and the next commit tries again; the runner can free space meanwhile, if told.
  ByteBuffer blob = data_.encode();
  failingToStore_ = !context_.metaStore.store(id_, blob);
  if (getState() != RecordingState::Finished) {
    return;
  }
  if (!failingToStore_) {
    context_.metaStore.unmark(id_);
  } else {
    // No next commit comes after the finish, and without this one the run would open again, paused, at the next
    // launch. The mark still fits on a full disk, and so a launch before there is room ends the run all the same.
    context_.metaStore.mark(id_);
    unstoredFinish_ = std::move(blob);
    commitTimer_ =
        context_.services.host.startTimer(kCommitIntervalSec, Timer::Mode::Repeating, [this] { storeFinish(); });
  }
}

bool ActivityRecording::storeFinish() {
  if (!unstoredFinish_) {
    return true;
  }
  if (!context_.metaStore.store(id_, *unstoredFinish_)) {
    return false;
  }
  unstoredFinish_.reset();
  failingToStore_ = false;
  commitTimer_.reset();
  context_.metaStore.unmark(id_);
  return true;
}

void ActivityRecording::commitGracefulShutdown() {
  data_.isGracefulShutdown = true;
  commit();
}

}  // namespace velora::engine

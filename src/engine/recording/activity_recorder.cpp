/*
 * Keeps the one active recording apart from the finished ones and carries it from one launch to
 * the next through a preference. An id is listed in `stored_` once its recording has finished, and
 * moves out when the recording is deleted or set aside. Opened recordings stay in `cached_`, so
 * that asking twice for an id gives the same object. A recording reports its own finish through
 * the callback in its context, which moves it from `active_` to the other two lists.
 */
#include "engine/recording/activity_recorder.h"

#include <algorithm>

#include "engine/base/debug_log.h"
#include "engine/base/engine_prefs.h"

namespace velora::engine {
namespace {

constexpr std::string_view kMetadataFolder = "activity/ar/md";

}  // namespace

ActivityRecorder::ActivityRecorder(EngineServices services, ActivityProcessor& hub)
    : services_(services),
      hub_(hub),
      metaStore_(services.host, services.files, kMetadataFolder),
      stored_(metaStore_.keys()) {
  RecordingFiles::createFolders(services_.files);
  // The order matters: restoring may fall back on the front of `stored_`, so that must be sorted,
  // and `commit()` would remove the remembered id if it ran before `active_` is set.
  sortStored();
  restoreInterruptedRecording();
  commit();
}

ActivityRecorder::~ActivityRecorder() {
  commit();
  if (active_) {
    // Stored before `invalidate()`, which makes the state inactive: the blob must still say that
    // the run is recording or paused, or the next launch would not take it up.
    active_->commitGracefulShutdown();
    active_->invalidate();
  }
  for (const auto& recording : cached_) {
    // A last chance for a run that ended on a full disk, for which room may have been made since.
    recording->storeFinish();
    recording->invalidate();
  }
}

std::shared_ptr<ActivityRecording> ActivityRecorder::startNewRecording() {
  if (active_) {
    return nullptr;
  }
  const std::string id = metaStore_.createUniqueKey();
  auto recording = std::make_shared<ActivityRecording>(context(), id);
  if (!recording->start()) {
    services_.log.logDebug("recording " + id + " could not be started");
    RecordingFiles::erase(services_.files, id);
    return nullptr;
  }
  active_ = recording;
  commit();
  return recording;
}

std::shared_ptr<ActivityRecording> ActivityRecorder::getRecordingWithId(std::string_view id) {
  if (active_ && active_->getId() == id) {
    return active_;
  }
  if (const auto found = std::ranges::find(cached_, id, &ActivityRecording::getId); found != cached_.end()) {
    return *found;
  }
  if (std::ranges::find(stored_, id) == stored_.end()) {
    return nullptr;
  }
  // A recording whose metadata cannot be loaded, or whose files do not open, gives null here but
  // keeps its place in `stored_`, so a later request tries again.
  auto recording = restore(std::string(id));
  if (!recording) {
    return nullptr;
  }
  // Only `active_` may be running or paused, so a stored recording that comes back in either state
  // is stopped and taken off the list.
  if (recording->isActive()) {
    recording->invalidate();
    metaStore_.setAside(recording->getId());
    std::erase(stored_, recording->getId());
    return nullptr;
  }
  // Leafing through years of runs must not keep the records of them all in memory.
  for (const auto& earlier : cached_) {
    earlier->files_.releaseResources();
  }
  cached_.push_back(recording);
  return recording;
}

DeleteRecordingResult ActivityRecorder::deleteRecordingWithId(std::string id) {
  if (!BlobStore::isValidKey(id)) {
    return DeleteRecordingResult::InvalidId;
  }
  if (active_ && active_->getId() == id) {
    return DeleteRecordingResult::IsActive;
  }
  // Invalidating comes before the erasing: it closes the files and drops a finishing blob that
  // still waits for room, which its timer could otherwise store again after the deletion.
  if (const auto found = std::ranges::find(cached_, id, &ActivityRecording::getId); found != cached_.end()) {
    (*found)->invalidate();
    cached_.erase(found);
  }
  metaStore_.erase(id);
  RecordingFiles::erase(services_.files, id);
  std::erase(stored_, id);
  return DeleteRecordingResult::Ok;
}

void ActivityRecorder::deleteAllActivityRecordings() {
  // The ids are a copy, so the loop is not disturbed when each deletion shortens `stored_`.
  for (const std::string& id : getAllRecordingIds()) {
    deleteRecordingWithId(id);
  }
}

RecordingContext ActivityRecorder::context() {
  return {services_, hub_, metaStore_,
          [this](const ActivityRecording& recording) { notifyActiveRecordingFinished(recording); }};
}

void ActivityRecorder::restoreInterruptedRecording() {
  if (stored_.empty()) {
    return;
  }
  // A damaged preference file must not cost the run, which is then most likely the newest.
  const auto remembered = services_.prefs.getString(EnginePrefs::kRecordingInProgressKey);
  const std::string id = remembered && metaStore_.exists(*remembered) ? *remembered : stored_.front();
  // With no run in progress this merely opens the newest recording, finds it finished and lets it
  // go, leaving its id in `stored_`.
  if (auto recording = restore(id); recording && recording->isActive()) {
    active_ = std::move(recording);
    std::erase(stored_, id);
  }
}

// The id must not refer to an element of `stored_`, because it is still used after the erasure
// there; both callers pass a string of their own.
std::shared_ptr<ActivityRecording> ActivityRecorder::restore(const std::string& id) {
  auto blob = metaStore_.load(id);
  if (!blob) {
    return nullptr;
  }
  auto metadata = RecordingMetadata::decode(std::move(*blob));
  if (!metadata) {
    services_.log.logDebug("recording " + id + " is damaged and is set aside");
    metaStore_.setAside(id);
    std::erase(stored_, id);
    damaged_.push_back(id);
    return nullptr;
  }
  auto recording = std::make_shared<ActivityRecording>(context(), id);
  return recording->restore(std::move(*metadata)) ? recording : nullptr;
}

void ActivityRecorder::notifyActiveRecordingFinished(const ActivityRecording& recording) {
  if (&recording != active_.get()) {
    return;
  }
  stored_.push_back(recording.getId());
  sortStored();
  // Moving the pointer into `cached_` keeps the recording alive while its own `finish()` is still
  // on the stack.
  cached_.push_back(std::exchange(active_, nullptr));
  commit();
}

void ActivityRecorder::sortStored() {
  std::ranges::sort(stored_, std::greater());
}

void ActivityRecorder::commit() {
  if (active_) {
    services_.prefs.setString(EnginePrefs::kRecordingInProgressKey, active_->getId());
  } else {
    services_.prefs.removeKey(EnginePrefs::kRecordingInProgressKey);
  }
  services_.prefs.commit();
}

}  // namespace velora::engine

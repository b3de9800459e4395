#include "app/unsaved_run.h"

#include "engine/recording/activity_recording.h"
#include "model/records/workout.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/sync/run_synchronizer.h"
#include "ui/dialogs/alert.h"

namespace velora::app {
namespace {

using platform::localized;

// As often as the recording tries its own.
constexpr double kRetryIntervalSec = 10;

// The database's error tells why it refused the run. The recording's files tell of no reason: their folder may be
// read-only, and otherwise a full disk is by far the likeliest.
QString whyNotSaved() {
  const std::optional<model::SqliteError>& error = model::managedObjectContext().saveError();
  const QString path = platform::Folders::shared().documents(u"merged_model.sqlite"_s);
  // A disk that turned read-only under an open database shows only as one of its files that cannot be opened.
  if (error &&
      (error->isReadOnly() || (!error->isFull() && platform::readOnlyPart(path) != platform::ReadOnlyPart::None))) {
    return platform::stringWithFormat(
        localized(u"Velora may not write its run database %@, as %@, so your run is not saved yet. Please make it "
                  "writable and keep Velora open: the run is saved as soon as it can be."_s),
        path, platform::readOnlyReason(platform::readOnlyPart(path)));
  }
  if (error && !error->isFull()) {
    return platform::stringWithFormat(
        localized(u"The run database cannot be written (%@), so your run is not saved yet. Please keep Velora open: "
                  "it tries again every ten seconds."_s),
        error->message);
  }
  // The database took the run, and its recording was refused.
  const QString recordings = platform::Folders::shared().documents(u"activity"_s);
  if (const platform::ReadOnlyPart part = platform::readOnlyPart(recordings); part != platform::ReadOnlyPart::None) {
    return platform::stringWithFormat(
        localized(u"Velora may not write its recordings in %@, as %@, so your run is not saved yet. Please make it "
                  "writable and keep Velora open: the run is saved as soon as it can be."_s),
        recordings,
        platform::readOnlyReason(part == platform::ReadOnlyPart::Disk ? part : platform::ReadOnlyPart::None));
  }
  return localized(
      u"This device is out of space, so your run is not saved yet. Please free some storage space and "
      "keep Velora open: the run is saved as soon as there is room."_s);
}

}  // namespace

UnsavedRun::UnsavedRun(std::shared_ptr<model::Workout> run, std::shared_ptr<engine::ActivityRecording> recording)
    : run_(std::move(run)), recording_(std::move(recording)) {
  notSavedAlert_ = ui::showAlert({localized(u"Run Not Saved"_s), whyNotSaved(), localized(u"OK"_s)});
  retries_.start(kRetryIntervalSec, [this] { retry(); });
}

void UnsavedRun::retry() {
  // Saved only once both are: the recording as finished, and the record with its totals.
  if ((recording_ && recording_->isFailingToStore()) || !model::Workout::save()) {
    return;
  }
  retries_.stop();
  // It is no longer true.
  if (notSavedAlert_) {
    notSavedAlert_->dismiss();
  }
  ui::showAlert({localized(u"Run Saved"_s), localized(u"Your run has been saved."_s), localized(u"OK"_s)});
  if (!run_->isDeleted() && !run_->synced()) {
    sync::RunSynchronizer::sharedSynchronizer().offerFinishedRun(run_);
  }
  run_.reset();
  recording_.reset();
}

}  // namespace velora::app

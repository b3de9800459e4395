/*
 * Works out what still has to be sent. Runs come from the workout records and from a list of
 * requests held in memory, while tags are kept as service ids in the user defaults. An upload
 * reads both through runs() and runsWithUnsentTags(), and strikes off what got through with
 * didUpload() and removeTags().
 */
#include "services/sync/upload_queue.h"

#include "engine/recording/activity_recording.h"
#include "model/records/workout.h"
#include "platform/user_defaults.h"

namespace velora::sync {

using model::Workout;
using platform::UserDefaults;

namespace {

/// An array of service ids.
constexpr platform::DefaultsKey kUDRunsWithUnsentTags{"kUDRunsWithUnsentTags"};

platform::Array idsWithUnsentTags() {
  return UserDefaults::standard().value(kUDRunsWithUnsentTags).toArray();
}

/// A record exists from the start of its run, and gets its totals at the end.
bool isFinished(const Workout& run) {
  // A duration alone is not enough: a run whose recording is still active is held back as well.
  if (run.isDeleted() || !run.isRealRun() || run.duration() <= 0) {
    return false;
  }
  const auto recording = run.recording();
  return !recording || !recording->isActive();
}

}  // namespace

std::vector<UploadQueue::Run> UploadQueue::unsyncedRuns() {
  return Workout::fetch({.where = [](const Workout& run) { return !run.synced() && isFinished(run); },
                         .sortedBy = model::ascending(&Workout::date)});
}

void UploadQueue::request(const Run& run) {
  // Null and repeated requests are ignored, so a run stands in the list once at most.
  if (run && std::ranges::count(requested_, run) == 0) {
    requested_.push_back(run);
  }
}

std::vector<UploadQueue::Run> UploadQueue::runs() const {
  std::vector<Run> runs = unsyncedRuns();
  // Sent before the service's list was seen, a run brought back from its recording could be a second copy there.
  const std::set<QString> awaiting = Workout::runsAwaitingServiceList();
  std::erase_if(runs, [&](const Run& run) { return awaiting.contains(run->recordingID()); });
  // Requested runs that are not synced are already covered by the fetch above, so only synced ones
  // are added; otherwise a run could appear twice.
  std::ranges::copy_if(requested_, std::back_inserter(runs),
                       [](const Run& run) { return run->synced() && isFinished(*run); });
  return runs;
}

void UploadQueue::didUpload(const Run& run) {
  std::erase(requested_, run);
}

void UploadQueue::addTags(const Workout& run) {
  if (!hasUnsentTags(run)) {
    platform::Array ids = idsWithUnsentTags();
    ids.emplace_back(run.serviceID());
    UserDefaults::standard().set(kUDRunsWithUnsentTags, ids);
  }
}

std::vector<UploadQueue::Run> UploadQueue::runsWithUnsentTags() {
  std::vector<Run> runs;
  for (const platform::Value& id : idsWithUnsentTags()) {
    // An id for which no run is found is passed over, so callers never get a null run.
    if (Run run = Workout::workoutWithID(id.toInt64())) {
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

bool UploadQueue::hasUnsentTags(const Workout& run) {
  return std::ranges::count(idsWithUnsentTags(), platform::Value(run.serviceID())) > 0;
}

void UploadQueue::removeTags(const Workout& run) {
  platform::Array ids = idsWithUnsentTags();
  std::erase(ids, platform::Value(run.serviceID()));
  UserDefaults::standard().set(kUDRunsWithUnsentTags, ids);
}

// Forgets the requests and the tags. Unsynced runs are still found, since they come from the
// records.
void UploadQueue::clear() {
  requested_.clear();
  UserDefaults::standard().remove(kUDRunsWithUnsentTags);
}

}  // namespace velora::sync

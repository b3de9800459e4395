/*
 * Finds, totals and removes stored runs. A lookup hands a predicate, and for a record such as the
 * longest run also a sort order, to a shared fetch helper. Removals delete by predicate; those
 * that go through removeAndSave() also save and clear the host's history cache, in that order.
 * Deleting a run on the web service is a separate request that does not touch the local row.
 */
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "net/http/form_data_request.h"
#include "platform/text.h"

namespace velora::model {

namespace {

void removeAndSave(Predicate<Workout> where) {
  Workout::deleteWhere(std::move(where));
  Workout::save();
  RunDatabase::host().clearHistoryCache();
}

}  // namespace

Ref<Workout> Workout::workoutWithID(qint64 id) {
  return first([id](const Workout& run) { return run.serviceID == id; });
}

// Sets only the id on a run it has to create, and does not save it; that is left to the caller.
Ref<Workout> Workout::newWorkoutWithID(qint64 id) {
  Ref<Workout> run = workoutWithID(id);
  if (!run) {
    run = create();
    run->serviceID = id;
  }
  return run;
}

std::vector<qint64> Workout::serviceIdsOfAllSyncedWorkoutsStartingFromDate(platform::Date start) {
  std::vector<qint64> ids;
  for (const auto& run :
       fetch({.where = [start](const Workout& run) { return run.date >= start && run.serviceID > 0; }})) {
    ids.push_back(run->serviceID());
  }
  return ids;
}

// Matches by date rather than by identity; a run with no date finds nothing.
Ref<Workout> Workout::reload() const {
  return first([this](const Workout& run) { return date.isSet() && run.date == date(); });
}

WorkoutStats Workout::statsForWorkoutsSynced(bool includeSynced) {
  WorkoutStats stats;
  // True totals the real runs, synced or not; false totals the unsynced ones.
  for (const Ref<Workout>& run : fetch({.where = [includeSynced](const Workout& run) {
         return includeSynced ? run.isRealRun() : !run.synced();
       }})) {
    stats.distance += run->distance();
    stats.duration += run->duration();
    stats.calories += run->calories();
  }
  return stats;
}

Ref<Workout> Workout::lastWorkout() {
  return first(&Workout::isRealRun, descending(&Workout::date));
}

Ref<Workout> Workout::longestWorkout() {
  return first(&Workout::isRealRun, descending(&Workout::duration));
}

Ref<Workout> Workout::farthestWorkout() {
  return first(&Workout::isRealRun, descending(&Workout::distance));
}

Ref<Workout> Workout::lastCalibratedWorkout() {
  return first([](const Workout& run) { return run.calibrationDate.isSet(); }, descending(&Workout::calibrationDate));
}

Ref<Workout> Workout::workoutWithFastest(VLFastestDistance length) {
  const auto key = keyForFastestDistance(length);
  // A time of 0 means no such split, and would sort first if let through: of 0, 1500 and 1620, the
  // answer is the run with 1500.
  return first([key](const Workout& run) { return run.*key > 0; }, ascending(key));
}

// The order must follow VLFastestDistance and kFastestDistanceMeters, since
// fillTotalsFromRecording() casts an index into the lengths to the enum: index 2 is 5000 m and
// fastest5KTime.
Attribute<double> Workout::*Workout::keyForFastestDistance(VLFastestDistance length) {
  constexpr std::array kKeys{&Workout::fastest1KTime,           &Workout::fastest1MTime,
                             &Workout::fastest5KTime,           &Workout::fastest10KTime,
                             &Workout::fastestHalfMarathonTime, &Workout::fastestMarathonTime};
  const auto index = static_cast<size_t>(length);
  VELORA_ASSERT(index < kKeys.size(), "bad VLFastestDistance");
  return kKeys[index];
}

void Workout::removeAllWorkouts() {
  removeAndSave({});
}

void Workout::removeSyncedWorkouts() {
  removeAndSave(&Workout::synced);
}

// Tries to rescue each short run from its recording before deleting, and returns the dates of
// those begun here whose recording is gone.
std::vector<platform::Date> Workout::removeInvalidWorkouts() {
  const auto isInvalid = [minMeters = minValidWorkoutMeters()](const Workout& run) {
    return (run.duration < kMinValidWorkoutSeconds || run.distance < minMeters) && run.isRealRun();
  };
  std::vector<platform::Date> lost;
  for (const Ref<Workout>& run : fetch({.where = isInvalid})) {
    // One too short to keep has its recording still; a run that had begun, and has none, had more than it kept.
    if (!run->fillTotalsFromRecording() && run->wasRecordedHere() && !run->recording() && run->date.isSet()) {
      lost.push_back(run->date());
    }
  }
  // The same test runs again, so a run whose totals were just filled in, say from 0 to 1800
  // seconds and 5000 m, no longer matches and is kept.
  removeAndSave(isInvalid);
  return lost;
}

void Workout::deleteWorkoutsWithServiceIds(const std::vector<qint64>& ids) {
  // An id of 0, as from a garbled list, would name the runs that were never uploaded.
  deleteWhere([&ids](const Workout& run) { return run.synced() && std::ranges::count(ids, run.serviceID()) > 0; });
  save();
}

void Workout::removeDummyWorkouts() {
  // Unlike the other removals here, this one does not call save().
  deleteWhere([](const Workout& run) { return run.serviceID == kPlaceholder; });
}

void Workout::deleteWorkoutFromServer(qint64 id) {
  const RecordsHost& host = RunDatabase::host();
  auto request =
      std::make_unique<net::FormDataRequest>(host.veloraBasepath() + u"/velora/v2/services/app/remove_run_pin.jsp"_s);
  request->addRequestHeader("pin", host.pin().toUtf8());
  request->setCarriesCredentials();
  request->setPostValue(QString::number(id), u"id"_s);
  RunDatabase::shared().send(std::move(request));
}

}  // namespace velora::model

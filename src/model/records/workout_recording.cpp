#include "engine/activity_engine.h"
#include "engine/recording/activity_recorder.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "model/settings/settings_keys.h"
#include "model/settings/units.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::model {

namespace {

using engine::ActivityEngine;

// A shorter run has too few steps to learn a stride from.
constexpr double kMinCalibrationMeters = 0.125 * kMetersPerMile;
constexpr double kKilocaloriesPerEngineCalorie = 0.001;

engine::ActivitySummary summaryOf(const Workout& run) {
  const auto recording = run.recording();
  return recording ? recording->getSummary() : engine::ActivitySummary();
}

bool isLongEnoughToKeep(const engine::ActivitySummary& summary) {
  return summary.durationSec >= kMinValidWorkoutSeconds && summary.distanceMeters >= minValidWorkoutMeters();
}

std::optional<double> fastestSplitSec(const engine::ActivityRecording& recording, double splitMeters) {
  const double totalMeters = recording.getSummary().distanceMeters;
  std::optional<double> fastest;
  double startSec = 0;
  for (int split = 1; split * splitMeters <= totalMeters; ++split) {
    const auto end = recording.getSnapshotAtDistance(split * splitMeters);
    if (!end) {
      break;
    }
    const double seconds = end->cumulative.durationSec - startSec;
    if (seconds > 0) {
      fastest = std::min(seconds, fastest.value_or(seconds));
    }
    startSec = end->cumulative.durationSec;
  }
  return fastest;
}

// A recording's id is the second at which it was begun, in hexadecimal.
std::optional<qint64> startSecOfRecording(const QString& id) {
  bool isTime = false;
  const qint64 startSec = id.toLongLong(&isTime, 16);
  return isTime ? std::optional(startSec) : std::nullopt;
}

}  // namespace

Ref<Workout> Workout::currentOrNewWorkout() {
  engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  if (const auto current = recorder ? recorder->getCurrentRecording() : nullptr) {
    const QString id = QString::fromStdString(current->getId());
    const auto isItsRun = [&id](const Workout& run) { return run.recordingID == id && run.wasRecordedHere(); };
    if (Ref<Workout> run = first(isItsRun, descending(&Workout::date))) {
      return run;
    }
    current->finish();
    recorder->deleteRecordingWithId(current->getId());
  }
  Ref<Workout> run = create();
  run->date = platform::Date::now();
  run->runMode = currentRunMode();
  run->workoutMode = currentWorkoutMode();
  return run;
}

void Workout::finishRecordingOfEndedRun() {
  engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  const auto current = recorder ? recorder->getCurrentRecording() : nullptr;
  if (!current) {
    return;
  }
  const QString id = QString::fromStdString(current->getId());
  // Only the end of a run gives a run recorded here its totals.
  if (first([&id](const Workout& run) { return run.recordingID == id && run.wasRecordedHere() && run.duration > 0; })) {
    current->finish();
  }
}

size_t Workout::bringBackRunsFromRecordings() {
  engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  if (!recorder) {
    return 0;
  }
  std::vector<QString> ids;
  for (const std::string& id : recorder->getAllRecordingIds()) {
    ids.push_back(QString::fromStdString(id));
  }
  const std::shared_ptr<engine::ActivityRecording> current = recorder->getCurrentRecording();
  if (ids.empty() && !current) {
    return 0;
  }
  std::ranges::sort(ids);
  // Looked for at every launch, so it must cost little beside a lifetime of runs: no record is copied out.
  std::vector<bool> isClaimed(ids.size());
  const QString currentID = current ? QString::fromStdString(current->getId()) : QString();
  bool isCurrentClaimed = false;
  countWhere([&](const Workout& run) {
    if (run.wasRecordedHere()) {
      isCurrentClaimed = isCurrentClaimed || run.recordingID == currentID;
      const auto found = std::ranges::lower_bound(ids, run.recordingID());
      if (found != ids.end() && *found == run.recordingID()) {
        isClaimed[found - ids.begin()] = true;
      }
    }
    return false;
  });
  size_t broughtBack = 0;
  platform::Array awaiting = platform::UserDefaults::standard().value(kUDRunsAwaitingServiceList).toArray();
  for (size_t index = 0; index < ids.size(); ++index) {
    if (isClaimed[index]) {
      continue;
    }
    const std::string id = ids[index].toStdString();
    // One that cannot be read keeps its files, for a later version that may.
    const auto recording = recorder->getRecordingWithId(id);
    if (!recording || !isLongEnoughToKeep(recording->getSummary())) {
      continue;
    }
    const Ref<Workout> run = create();
    run->recordingID = ids[index];
    run->date = platform::Date::since1970(recording->getSummary().startTimeUtcSec);
    run->runMode = recording->isLocationMode() ? VLRunMode::Outdoors : VLRunMode::Indoors;
    run->workoutMode = VLWorkoutMode::Basic;
    run->fillTotalsFromRecording();
    awaiting.emplace_back(ids[index]);
    ++broughtBack;
  }
  // Left without a run, it would be thrown away when the run in progress is taken up. It has not been uploaded.
  if (current && !isCurrentClaimed) {
    const Ref<Workout> run = create();
    run->recordingID = currentID;
    run->date = platform::Date::since1970(current->getSummary().startTimeUtcSec);
    run->runMode = current->isLocationMode() ? VLRunMode::Outdoors : VLRunMode::Indoors;
    run->workoutMode = VLWorkoutMode::Basic;
    ++broughtBack;
  }
  if (broughtBack > 0) {
    platform::logInfo(u"runs brought back from their recordings: %1"_s.arg(broughtBack));
    save();
    platform::UserDefaults::standard().set(kUDRunsAwaitingServiceList, awaiting);
  }
  return broughtBack;
}

std::vector<Ref<Workout>> Workout::completeRunsEndedUnsaved() {
  // Only the end of a run gives its row a length, and a run in progress has a recording that has not ended.
  const auto isEndedUnsaved = [](const Workout& run) { return run.duration() == 0 && run.wasRecordedHere(); };
  std::vector<Ref<Workout>> completed;
  platform::Array awaiting = platform::UserDefaults::standard().value(kUDRunsAwaitingServiceList).toArray();
  for (Ref<Workout>& run : fetch({.where = isEndedUnsaved})) {
    const auto recording = run->recording();
    if (!recording || recording->getState() != engine::RecordingState::Finished || !run->fillTotalsFromRecording()) {
      continue;
    }
    awaiting.emplace_back(run->recordingID());
    completed.push_back(std::move(run));
  }
  if (!completed.empty()) {
    platform::logInfo(u"runs ended while they could not be stored, completed: %1"_s.arg(completed.size()));
    platform::UserDefaults::standard().set(kUDRunsAwaitingServiceList, awaiting);
    save();
  }
  return completed;
}

std::vector<platform::Date> Workout::startsOfRunsLostWithTheirRecordings() {
  std::vector<platform::Date> starts;
  const engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  if (!recorder) {
    return starts;
  }
  for (const std::string& id : recorder->getDamagedRecordingIds()) {
    const QString recordingID = QString::fromStdString(id);
    const auto isOfIt = [&](const Workout& run) { return run.wasRecordedHere() && run.recordingID == recordingID; };
    // A recording's id is the second at which it was begun, in hexadecimal: all that is left to name the run by.
    bool isTime = false;
    const qint64 startSec = recordingID.toLongLong(&isTime, 16);
    if (isTime && countWhere(isOfIt) == 0) {
      starts.push_back(platform::Date::since1970(static_cast<double>(startSec)));
    }
  }
  return starts;
}

std::vector<Workout::RunWithLostRecords> Workout::runsWithLostRecords() {
  std::vector<RunWithLostRecords> lost;
  engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  if (!recorder) {
    return lost;
  }
  platform::UserDefaults& defaults = platform::UserDefaults::standard();
  const platform::Value stored = defaults.value(kUDRecordsCheckedThrough);
  const std::optional<qint64> checkedSec = startSecOfRecording(stored.toText());
  const auto isUnchecked = [&checkedSec](const Workout& run) {
    if (run.duration() <= 0 || !run.wasRecordedHere()) {
      return false;
    }
    const std::optional<qint64> startSec = startSecOfRecording(run.recordingID());
    return startSec && (!checkedSec || *startSec > *checkedSec);
  };
  // A version that kept no mark looked at none, but the runs before the newest were seen whole by it, or not at all.
  const Refs<Workout> runs =
      fetch({.where = isUnchecked, .sortedBy = descending(&Workout::date), .limit = checkedSec ? 0U : 1U});
  qint64 newestSec = checkedSec.value_or(0);
  const std::vector<std::string> finished = recorder->getAllRecordingIds();
  for (const Ref<Workout>& run : runs) {
    const std::string id = run->recordingID().toStdString();
    const auto recording = run->recording();
    if (recording && recording->isActive()) {
      continue;
    }
    newestSec = std::max(newestSec, *startSecOfRecording(run->recordingID()));
    if (recording && recording->hasLostRecords()) {
      lost.push_back({run->date(), recording->hasKeptNoRecords()});
    } else if (!recording && (std::ranges::count(recorder->getDamagedRecordingIds(), id) > 0 ||
                              std::ranges::count(finished, id) == 0)) {
      // Set aside as damaged, or never written: one that merely cannot be read now keeps its files for a later try.
      lost.push_back({run->date(), true});
    }
  }
  // The launch that takes it up tells of it already.
  if (const auto current = recorder->getCurrentRecording(); current && current->hasLostRecords()) {
    newestSec = std::max(newestSec, startSecOfRecording(QString::fromStdString(current->getId())).value_or(0));
  }
  if (!checkedSec || newestSec != *checkedSec) {
    defaults.set(kUDRecordsCheckedThrough, QString::number(newestSec, 16));
  }
  if (!lost.empty()) {
    platform::logInfo(u"finished runs whose records did not all reach the disk: %1"_s.arg(lost.size()));
  }
  return lost;
}

std::set<QString> Workout::runsAwaitingServiceList() {
  std::set<QString> ids;
  const platform::Value stored = platform::UserDefaults::standard().value(kUDRunsAwaitingServiceList);
  for (const platform::Value& id : stored.toArray()) {
    ids.insert(id.toText());
  }
  return ids;
}

bool Workout::forgetRunsAwaitingServiceList() {
  const bool wereAwaiting = !runsAwaitingServiceList().empty();
  platform::UserDefaults::standard().remove(kUDRunsAwaitingServiceList);
  return wereAwaiting;
}

// The id of a run from the web service may happen to be that of a recording, which then belongs to another run.
bool Workout::wasRecordedHere() const {
  return recordingID.isSet() && recordingID() != QString::number(serviceID());
}

std::shared_ptr<engine::ActivityRecording> Workout::recording() const {
  engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder();
  return recorder && wasRecordedHere() ? recorder->getRecordingWithId(recordingID().toStdString()) : nullptr;
}

void Workout::prepareForDeletion() {
  for (const Ref<SocialCheer>& cheer : socialCheers()) {
    cheer->deleteObject();
  }
  if (engine::ActivityRecorder* recorder = ActivityEngine::getActivityRecorder(); recorder && wasRecordedHere()) {
    recorder->deleteRecordingWithId(recordingID().toStdString());
  }
}

std::vector<engine::ActivitySnapshot> Workout::activitySnapshotsWithResolution(float resolution) const {
  const auto source = recording();
  if (!source) {
    return {};
  }
  // By the run's own clock, since pauses put the end later than the start plus the duration.
  return source->getSnapshotsByDuration(static_cast<engine::SnapshotResolution>(truncatedToInt(resolution)), 0,
                                        source->getSummary().durationSec);
}

bool Workout::fillTotalsFromRecording() {
  const engine::ActivitySummary summary = summaryOf(*this);
  if (!isLongEnoughToKeep(summary)) {
    return false;
  }
  distance = summary.distanceMeters;
  recordedDistance = summary.distanceMeters;
  duration = summary.durationSec;
  averageSpeed = summary.distanceMeters / summary.durationSec;
  calories = summary.calories * kKilocaloriesPerEngineCalorie;
  for (size_t i = 0; i < kFastestDistanceMeters.size(); ++i) {
    const auto key = keyForFastestDistance(static_cast<VLFastestDistance>(i));
    this->*key = fastestSplitSec(*recording(), kFastestDistanceMeters[i]);
  }
  return true;
}

bool Workout::goalAccomplished() const {
  const engine::ActivitySummary summary = summaryOf(*this);
  return workoutMode == VLWorkoutMode::Distance ? summary.distanceMeters >= goalDistance()
                                                : summary.durationSec >= goalTime();
}

bool Workout::eligibleForCalibration() const {
  if (summaryOf(*this).distanceMeters < kMinCalibrationMeters) {
    return false;
  }
  if (calibrationDate.isSet() && lastCalibratedWorkout().get() != this) {
    return false;
  }
  return recording()->isSuitableForCalibration();
}

bool Workout::calibrateWithDistance(double meters) {
  const auto source = recording();
  if (!source) {
    return false;
  }
  // A second correction of the same run replaces the first; on top of it, it would count twice.
  const auto calibrator = ActivityEngine::getCalibrator();
  const engine::CalibrationResult result = lastCalibratedWorkout().get() == this
                                               ? calibrator->recalibrateWithActivityRecordingId(source->getId(), meters)
                                               : calibrator->calibrateWithActivityRecordingId(source->getId(), meters);
  if (result != engine::CalibrationResult::Ok) {
    return false;
  }
  const double seconds = source->getSummary().durationSec;
  distance = meters;
  averageSpeed = seconds > 0 ? meters / seconds : 0;
  calibrationDate = platform::Date::now();
  setLastRunCalibrationID(recordingID());
  save();
  return true;
}

}  // namespace velora::model

#include "services/sync/run_list_request.h"

#include <set>

#include "model/records/workout.h"
#include "platform/text.h"
#include "services/sync/run_data.h"
#include "services/sync/server_totals.h"
#include "services/sync/upload_queue.h"

namespace velora::sync {

using model::Workout;
using platform::Value;

namespace {

bool isWellFormed(const Value& listed) {
  const auto isMeasure = [&](const QString& key) { return listed[key].isNumber() && listed[key].toDouble() >= 0; };
  return listed[u"id"_s].toInt64() > 0 && isMeasure(u"startTime"_s) && isMeasure(u"distance"_s) &&
         isMeasure(u"duration"_s);
}

/// The names count from 1; any other is 0.
template <typename Tag>
Tag tagNamed(const Value& name, const QStringList& names) {
  return static_cast<Tag>(names.indexOf(name.toText()) + 1);
}

/// A code that this version does not know reads as 0.
template <typename Code>
Code codeUpTo(const Value& value, Code last) {
  const int code = value.toInt();
  return static_cast<Code>(code >= 0 && code <= static_cast<int>(last) ? code : 0);
}

void takeTags(Workout& run, const Value& listed) {
  run.tagEmotion =
      tagNamed<model::TagEmotion>(listed[u"emotion"_s], {u"AWESOME"_s, u"SO_SO"_s, u"SLUGGISH"_s, u"INJURED"_s});
  run.tagWeather = tagNamed<model::TagWeather>(listed[u"weather"_s], {u"SUNNY"_s, u"CLOUDY"_s, u"RAINY"_s, u"SNOWY"_s});
  run.tagTerrain =
      tagNamed<model::TagTerrain>(listed[u"terrain"_s], {u"ROAD"_s, u"TRAIL"_s, u"TREADMILL"_s, u"TRACK"_s});
  run.notes = listed[u"note"_s].toText();
}

/// All that the service keeps of a run but its id and recording.
void takeListing(Workout& run, const Value& listed) {
  run.date = platform::Date::since1970(listed[u"startTime"_s].toDouble());
  run.distance = listed[u"distance"_s].toDouble();
  run.duration = listed[u"duration"_s].toDouble();
  run.averageSpeed = run.duration() > 0 ? run.distance() / run.duration() : 0;
  run.calories = listed[u"calories"_s].toDouble();
  run.runMode = codeUpTo(listed[u"runMode"_s], model::VLRunMode::Outdoors);
  run.workoutMode = codeUpTo(listed[u"workoutMode"_s], model::VLWorkoutMode::TagLastToRun);
  run.doMoreMode = codeUpTo(listed[u"doMoreMode"_s], model::VLDoMoreMode::BeatRun);
  run.beatRecordMode = codeUpTo(listed[u"beatRecordMode"_s], model::VLDoMoreBeatMode::ChooseFromHistory);
  run.goalDistance = listed[u"goalDistance"_s].toDouble();
  run.goalTime = listed[u"goalTime"_s].toDouble();
  for (size_t index = 0; index < kFastestSplitNames.size(); ++index) {
    if (const double seconds = listed[QString::fromLatin1(kFastestSplitNames[index])].toDouble(); seconds > 0) {
      run.*Workout::keyForFastestDistance(static_cast<model::VLFastestDistance>(index)) = seconds;
    }
  }
  takeTags(run, listed);
}

void createRun(const Value& listed) {
  Workout& run = *Workout::newWorkoutWithID(listed[u"id"_s].toInt64());
  run.recordingID = QString::number(run.serviceID());
  takeListing(run, listed);
}

/// The recording id in an upload key: all before its last '@'.
QString recordingIDOfUploadKey(const QString& key) {
  const qsizetype at = key.lastIndexOf(u'@');
  return at > 0 ? key.first(at) : QString();
}

// Recording ids are only unique on one device, but a run's duration, unlike its distance, is never corrected after
// it ends, and its record is made before its recording starts.
bool isUploadOf(const Value& listed, const Workout& run) {
  constexpr double kSameSec = 1;
  return std::abs(listed[u"duration"_s].toDouble() - run.duration()) < kSameSec &&
         listed[u"startTime"_s].toDouble() <= run.date().secondsSince1970() + kSameSec;
}

}  // namespace

RunListRequest::RunListRequest(Completion completion)
    : APIRequest(Access::Session, u"/v1.0/me/running/runs"_s), completion_(std::move(completion)) {
  for (const auto& run : Workout::fetch({.where = [](const Workout& run) { return run.serviceID > 0; }})) {
    const bool isAhead = run->hasChanges() || UploadQueue::hasUnsentTags(*run);
    syncedAtStart_[run->serviceID()] = isAhead ? std::nullopt : std::optional(run->revision());
  }
}

void RunListRequest::didReceive(const Value& reply) {
  const auto totals = ServerTotals::from(reply[u"totals"_s]);
  const Value& listed = reply[u"runs"_s];
  if (!totals || !listed.isArray() || std::ssize(listed.toArray()) != totals->runs ||
      !std::ranges::all_of(listed.toArray(), isWellFormed)) {
    didFail(account::ServiceError::unreadable());
    return;
  }
  merge(listed.toArray());
  totals->store();
  tell(completion_, std::nullopt);
}

void RunListRequest::merge(const platform::Array& listed) {
  std::map<qint64, model::Ref<Workout>> local;
  std::set<QString> keysAwaitingID;
  // Runs brought back from their recordings, by recording id: their start times differ from those uploaded.
  std::map<QString, model::Ref<Workout>> broughtBack;
  const std::set<QString> awaitingList = Workout::runsAwaitingServiceList();
  for (const auto& run : Workout::fetch()) {
    if (run->synced()) {
      local[run->serviceID()] = run;
    } else {
      keysAwaitingID.insert(uploadKey(*run));
      if (awaitingList.contains(run->recordingID())) {
        broughtBack[run->recordingID()] = run;
      }
    }
  }

  std::set<qint64> listedIDs;
  for (const Value& entry : listed) {
    const qint64 id = entry[u"id"_s].toInt64();
    if (!listedIDs.insert(id).second) {
      continue;
    }
    // A run whose upload was never answered is here already, and learns its id from the next upload.
    const bool awaitsID = keysAwaitingID.contains(entry[u"uploadKey"_s].toText());
    if (const auto found = local.find(id); found != local.end()) {
      if (mayTakeTags(*found->second)) {
        takeTags(*found->second, entry);
      }
    } else if (const auto copy = broughtBack.find(recordingIDOfUploadKey(entry[u"uploadKey"_s].toText()));
               copy != broughtBack.end() && isUploadOf(entry, *copy->second)) {
      // The run was uploaded before its record was lost: it takes back its id, start, goal, notes and tags.
      copy->second->serviceID = id;
      takeListing(*copy->second, entry);
      broughtBack.erase(copy);
    } else if (!syncedAtStart_.contains(id) && !awaitsID) {
      createRun(entry);
    }
  }
  releasedRuns_ = Workout::forgetRunsAwaitingServiceList();

  std::vector<qint64> gone;
  for (const auto& [id, revision] : syncedAtStart_) {
    if (!listedIDs.contains(id)) {
      gone.push_back(id);
    }
  }
  Workout::deleteWorkoutsWithServiceIds(gone);
  Workout::save();
}

bool RunListRequest::mayTakeTags(const Workout& run) const {
  const auto found = syncedAtStart_.find(run.serviceID());
  return found != syncedAtStart_.end() && found->second == run.revision();
}

}  // namespace velora::sync

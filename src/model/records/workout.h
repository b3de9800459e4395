#pragma once

#include <set>

#include "model/records/social_cheer.h"
#include "model/records/workout_types.h"
#include "model/settings/setting_types.h"

namespace velora::engine {
class ActivityRecording;
struct ActivitySnapshot;
}  // namespace velora::engine

namespace velora::model {

class Challenge;

/// One run: its totals, goals, records and tags, in meters, seconds and kilocalories. Its track is in the engine's
/// recording, which is deleted with it, as are its cheers.
class Workout : public Entity<Workout> {
public:
  static constexpr std::string_view kEntityName = "Workout";

  static constexpr qint64 kNotUploaded = 0;
  /// Marks a record that is no real run.
  static constexpr qint64 kPlaceholder = -1;

  /// The engine's id of the recording. A run that came from the web service has its `serviceID` here, as text.
  Attribute<QString> recordingID{this, "recordingID"};
  /// The web service's id of the run, or one of the two above.
  Attribute<qint64> serviceID{this, "serviceID", kNotUploaded};
  /// The start.
  Attribute<platform::Date> date{this, "date"};

  /// Calibration corrects `distance`, and leaves `recordedDistance`.
  Attribute<double> distance{this, "distance", 0};
  Attribute<double> recordedDistance{this, "recordedDistance"};
  /// Without the pauses.
  Attribute<double> duration{this, "duration", 0};
  Attribute<double> averageSpeed{this, "averageSpeed"};
  Attribute<double> calories{this, "calories"};

  Attribute<VLWorkoutMode> workoutMode{this, "workoutMode"};
  Attribute<VLRunMode> runMode{this, "runMode"};
  Attribute<VLDoMoreMode> doMoreMode{this, "doMoreMode"};
  Attribute<VLDoMoreBeatMode> beatRecordMode{this, "beatRecordMode"};
  Attribute<double> goalDistance{this, "goalDistance"};
  Attribute<double> goalTime{this, "goalTime"};

  /// The fastest of the stretches of that length laid end to end from the start; unset in a shorter run.
  Attribute<double> fastest1KTime{this, "fastest1KTime"};
  Attribute<double> fastest1MTime{this, "fastest1MTime"};
  Attribute<double> fastest5KTime{this, "fastest5KTime"};
  Attribute<double> fastest10KTime{this, "fastest10KTime"};
  Attribute<double> fastestHalfMarathonTime{this, "fastestHalfMarathonTime"};
  Attribute<double> fastestMarathonTime{this, "fastestMarathonTime"};

  Attribute<TagEmotion> tagEmotion{this, "tagEmotion"};
  Attribute<TagWeather> tagWeather{this, "tagWeather"};
  Attribute<TagTerrain> tagTerrain{this, "tagTerrain"};
  Attribute<QString> notes{this, "notes"};

  /// The congratulation given after the run, and who spoke it.
  Attribute<int> praiseType{this, "praiseType"};
  Attribute<QString> praiseTalent{this, "praiseTalent"};

  /// The ids of the posts about the run.
  Attribute<QString> facebookEndOfRunID{this, "facebookEndOfRunID"};
  Attribute<QString> facebookCheerRequestID{this, "facebookCheerRequestID"};
  Attribute<QString> twitterEndOfRunID{this, "twitterEndOfRunID"};
  Attribute<QString> twitterCheerRequestID{this, "twitterCheerRequestID"};

  /// When the run last calibrated the step engine.
  Attribute<platform::Date> calibrationDate{this, "calibrationDate"};

  ToMany<SocialCheer> socialCheers{this, "socialCheers", "workout"};
  ToOne<Challenge> challenge{this, "challenge", "workout"};

  // Finding and making runs. A lookup answers null when there is no such run.

  /// The run that the engine is recording, or else a new, unsaved one in the stored modes. A recording in progress
  /// that belongs to no run is thrown away.
  static Ref<Workout> currentOrNewWorkout();
  static Ref<Workout> workoutWithID(qint64 id);
  /// The run with that `serviceID`, made if need be.
  static Ref<Workout> newWorkoutWithID(qint64 id);
  static std::vector<qint64> serviceIdsOfAllSyncedWorkoutsStartingFromDate(platform::Date start);
  /// The run that started at the same moment as this one.
  Ref<Workout> reload() const;

  /// The predicate of all that is no placeholder.
  bool isRealRun() const { return serviceID >= kNotUploaded; }
  static size_t count() { return countWhere(&Workout::isRealRun); }
  /// Over all real runs or, without `includeSynced`, over those not yet uploaded.
  static WorkoutStats statsForWorkoutsSynced(bool includeSynced);

  static Ref<Workout> lastWorkout();
  static Ref<Workout> longestWorkout();
  static Ref<Workout> farthestWorkout();
  static Ref<Workout> lastCalibratedWorkout();
  static Ref<Workout> workoutWithFastest(VLFastestDistance length);
  /// Use it as `run.*key`.
  static Attribute<double> Workout::*keyForFastestDistance(VLFastestDistance length);

  // Deleting runs. All but the last two save.

  static void removeAllWorkouts();
  /// For a sign-out that the user did not ask for: spares the runs that exist nowhere else.
  static void removeSyncedWorkouts();
  /// For the launch. A run whose recording was finished, but whose totals never got saved, is completed instead.
  /// Answers the starts of the runs removed whose recording had gone, as when it never reached the disk.
  static std::vector<platform::Date> removeInvalidWorkouts();
  /// For the launch, before the invalid runs are cleared, which name those that have a row. The starts of the runs of
  /// which only a damaged recording is left, with no row, as when the disk failed before either reached it whole.
  static std::vector<platform::Date> startsOfRunsLostWithTheirRecordings();
  /// A finished run whose totals reached the disk, but not all of its recording's records.
  struct RunWithLostRecords {
    platform::Date start;
    /// Nothing of its route and splits is left, only its totals.
    bool keptNone = false;

    bool operator==(const RunWithLostRecords&) const = default;
  };
  /// For the launch, once the runs ended unsaved are completed and the ended run's recording finished. The finished
  /// runs whose disk failed or lost its power before it wrote out their records, as soon after their end: each is
  /// answered at the first launch that looks at it, which is the first after its end. A run in progress that has lost
  /// records, which the launch that takes it up tells of, is not answered again once it ends.
  static std::vector<RunWithLostRecords> runsWithLostRecords();
  /// For the launch, before the run in progress is taken up. A run that has its totals has ended, though its
  /// recording's finish never got stored, as on a full disk: the recording is finished now, and the run keeps them.
  static void finishRecordingOfEndedRun();
  /// For the launch, before the invalid runs are cleared. A run that has no totals, though its recording has ended, was
  /// ended while nothing could be stored, as on a full disk: it takes the recording's totals, and waits for the
  /// service's list as a run brought back does, since its upload may have gone through. Saves when there are any, and
  /// answers them, whether or not the save could be made.
  static std::vector<Ref<Workout>> completeRunsEndedUnsaved();
  /// For the launch. Every finished recording that belongs to no run, as when the runs could not be read or a run's
  /// end could not be stored, becomes a run again with what the recording knows: its start, totals and whether it was
  /// outdoors. Its notes, tags, goal and upload are not in the recording. So does the recording of a run in progress,
  /// which the launch then takes up. Saves, and answers how many came back.
  static size_t bringBackRunsFromRecordings();
  /// The recording ids of the runs brought back whose copy on the web service, if they had been uploaded, has not yet
  /// been looked for. Their start times are those of their recordings, so they would upload as new runs: they wait for
  /// the service's list of runs, which knows them by their recording ids.
  static std::set<QString> runsAwaitingServiceList();
  /// Once the service's list of runs has been merged: answers whether any were waiting.
  static bool forgetRunsAwaitingServiceList();
  static void deleteWorkoutsWithServiceIds(const std::vector<qint64>& ids);
  static void removeDummyWorkouts();
  /// Leaves the local run alone, and tells nobody how it went.
  static void deleteWorkoutFromServer(qint64 id);

  // The recording.

  /// Null when the engine has none, as for a run that came from the web service.
  std::shared_ptr<engine::ActivityRecording> recording() const;
  /// Over the whole run.
  std::vector<engine::ActivitySnapshot> activitySnapshotsWithResolution(float resolution) const;
  /// Sets the distances, duration, speed, calories and fastest splits, without saving. Answers false, and changes
  /// nothing, when the recording is missing or falls short of the minimums.
  bool fillTotalsFromRecording();

  bool eligibleForCalibration() const;
  /// Teaches the step engine the run's true length, corrects the run and saves. A refusal changes nothing.
  bool calibrateWithDistance(double meters);

  // Goals.

  bool goalOriented() const;
  /// Judged by the recording, so it holds during the run too.
  bool goalAccomplished() const;
  /// Of Challenge Me.
  bool challengeAccomplished() const;
  /// False only for a run that is too short for its Last to Run game.
  bool meetsMinDistance() const;

  /// True of placeholders too.
  bool synced() const { return serviceID() != kNotUploaded; }
  /// In seconds per meter. Both are 0 where they would divide by zero.
  float averagePace() const;
  float goalSpeed() const;

  Refs<SocialCheer> cheersOfType(CheerType type) const;
  QString workoutModeImage() const;
  QString description() const;

  /// Writes the note and the tags, for upload, to `tagsXMLPath`.
  bool generateXMLForTags() const;
  static QString tagsXMLPath();

private:
  void prepareForDeletion() override;
  bool wasRecordedHere() const;
  bool recordBeaten() const;
};

}  // namespace velora::model

#include "screens/run/state/run_session.h"

#include "model/activity/engine_adapters.h"
#include "model/records/challenge.h"
#include "model/settings/settings.h"
#include "platform/sensors/location_service.h"
#include "platform/sensors/motion_service.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using engine::ActivityEngine;
using model::Workout;

constexpr double kUpdateIntervalSec = 0.5;
// The pause prompt waits for the music to stop, and the music waits for the other two prompts to end.
constexpr double kPausePromptDelaySec = 0.2;
constexpr double kMusicAfterStartSec = 1.6;
constexpr double kMusicAfterResumeSec = 1.2;

std::optional<RunRecords> storedRecords() {
  // The present run is one of them.
  if (Workout::count() <= 1) {
    return std::nullopt;
  }
  return RunRecords{Workout::longestWorkout()->duration(), Workout::farthestWorkout()->distance()};
}

}  // namespace

RunSession::RunSession(RunSessionDelegate& delegate, model::Ref<model::Challenge> challenge)
    : delegate_(delegate),
      goal_(RunGoal::fromSettings()),
      workout_(Workout::currentOrNewWorkout()),
      challenge_(challenge ? std::move(challenge) : workout_->challenge()),
      recording_(workout_->recording()),
      records_(storedRecords()),
      voice_(recording_ ? std::optional(recording_->getSummary()) : std::nullopt),
      isMusicCoupled_(platform::UserDefaults::standard().boolean(model::kUDMusicCoupling)) {
  model::setRunModeFromVLDefaults();
  ActivityEngine::getActivityMonitor()->setDelegate(this);
  voice_.loadTriggers();
  if (music_.musicMode() != model::VLMusicMode::NowPlaying) {
    music_.pause();
  }
  if (recording_) {
    recording_->pause();
    // This process has not queued the run's music yet.
    music_.updateMusicSettings();
  }
}

engine::ActivitySummary RunSession::summary() const {
  return recording_ ? recording_->getSummary() : engine::ActivitySummary();
}

bool RunSession::workoutIsValid() const {
  const engine::ActivitySummary totals = summary();
  return totals.distanceMeters >= model::minValidWorkoutMeters() &&
         totals.durationSec >= model::kMinValidWorkoutSeconds;
}

void RunSession::setRunning(bool running) {
  const bool pauses = running_ && !running;
  changeState(running);
  if (pauses && !inBackground_) {
    pauseVOandMusic();
  }
}

void RunSession::changeState(bool running) {
  if (running == running_ || workoutCompleted_) {
    return;
  }
  followUp_.stop();
  if (!running) {
    recording_->pause();
  } else if (recording_) {
    // The sensors are off if the run was paused when it went into the background.
    model::ensureMonitoring();
    recording_->resume();
    resumeVOandMusic(false);
  } else if (!startRecording()) {
    delegate_.runDidFailToStart();
    return;
  }
  running_ = running;
  cheers_.setRunning(running);
  setUpdateTimer();
  delegate_.runStateDidChange();
  update();
}

bool RunSession::startRecording() {
  recording_ = ActivityEngine::getActivityRecorder()->startNewRecording();
  if (!recording_) {
    return false;
  }
  if (platform::MotionService* motion = platform::MotionService::sharedOrNull()) {
    motion->beginRun(goal_.runMode == model::VLRunMode::Indoors);
  }
  workout_->recordingID = QString::fromStdString(recording_->getId());
  // The run starts when its recording does, not when its screen was made: a run brought back from its recording then
  // keeps the start, and the upload key, that it had.
  workout_->date = platform::Date::since1970(recording_->getSummary().startTimeUtcSec);
  if (challenge_) {
    workout_->challenge = challenge_;
  }
  // A database that may not be written is known now, and the runner would otherwise hear of it only at the end.
  if (!Workout::save()) {
    delegate_.runRecordCannotBeSaved();
  }
  music_.updateMusicSettings();
  resumeVOandMusic(true);
  analytics::trackPageName(u"start_run"_s);
  return true;
}

void RunSession::pauseVOandMusic() {
  if (isMusicCoupled_) {
    music_.pause();
  }
  if (inBackground_) {
    voice_.pausingWorkout();
  } else {
    followUp_.startOnce(kPausePromptDelaySec, [this] { voice_.pausingWorkout(); });
  }
}

void RunSession::resumeVOandMusic(bool isNewRun) {
  if (isNewRun) {
    voice_.beginningWorkout();
  } else {
    voice_.resumingWorkout();
  }
  if ((isNewRun || isMusicCoupled_) && !music_.isPlaying()) {
    followUp_.startOnce(isNewRun ? kMusicAfterStartSec : kMusicAfterResumeSec, [this] { music_.play(); });
  }
}

void RunSession::setInBackground(bool inBackground) {
  inBackground_ = inBackground;
  setUpdateTimer();
  if (!inBackground) {
    delegate_.runStateDidChange();
    update();
  }
}

void RunSession::setUpdateTimer() {
  if (!running_ || inBackground_) {
    updateTimer_.stop();
    return;
  }
  // On the beat of the run's own clock, so that the seconds turn over evenly.
  const platform::Date lastWholeSecond = platform::Date::now() - std::fmod(summary().durationSec, 1.0);
  updateTimer_.startAt(lastWholeSecond, kUpdateIntervalSec, [this] { update(); });
}

void RunSession::update() {
  delegate_.runDidUpdate();
  if (recording_) {
    voice_.triggerWithSummary(summary());
    // Told while there is still a run to save: a full disk shows nowhere else until the run is gone.
    const bool failing = recording_->isFailingToStore();
    if (failing && !toldOfFailingStorage_) {
      delegate_.runCannotBeStored();
    }
    toldOfFailingStorage_ = failing;
  }
  if (running_) {
    oneMoreSongCheck();
  }
}

void RunSession::activityMonitorDidUpdateWithSnapshot(engine::ActivityMonitor&,
                                                      const engine::ActivitySnapshot& snapshot) {
  lastSnapshot_ = snapshot;
  if (!inBackground_) {
    delegate_.runDidReceiveSnapshot();
    locationCheck();
  } else if (recording_) {
    voice_.triggerWithSummary(summary());
    oneMoreSongCheck();
  }
}

void RunSession::activityMonitorLocationDidFail() {
  locationCheck();
}

void RunSession::locationCheck() {
  const platform::LocationService* location = platform::LocationService::sharedOrNull();
  if (goal_.runMode != model::VLRunMode::Outdoors || inBackground_ || workoutCompleted_ || !location) {
    return;
  }
  // The engine hears only of a refusal, and then once for each start of the receiver; the other reasons it takes
  // for a weak signal. The source's own account serves for all of them.
  const std::optional<platform::PositionFailure> problem = location->problem();
  if (problem && problem != toldOfLocationProblem_) {
    delegate_.runCannotLocate(*problem);
  }
  toldOfLocationProblem_ = problem;
}

void RunSession::oneMoreSongCheck() {
  if (alreadyTriggered_) {
    return;
  }
  if (const std::optional<Milestone> milestone = milestoneWithinReach(summary(), goal_.workoutMode, records_)) {
    alreadyTriggered_ = true;
    delegate_.runDidComeCloseTo(*milestone);
  }
}

void RunSession::feedback() {
  if (!voice_.currentlyPlaying()) {
    voice_.triggerOnDemandWithSummary(summary(), lastSnapshot_, progress());
  }
}

void RunSession::endWorkout() {
  if (workoutCompleted_) {
    return;
  }
  setRunning(false);
  workoutCompleted_ = true;
  followUp_.stop();
  if (platform::MotionService* motion = platform::MotionService::sharedOrNull()) {
    motion->endRun();
  }
  ActivityEngine::getActivityMonitor()->setDelegate(nullptr);
  if (recording_) {
    recording_->finish();
  }
  if (recording_ && workout_->fillTotalsFromRecording()) {
    storeGoal();
  } else {
    std::exchange(workout_, nullptr)->deleteObject();
    recording_.reset();
  }
  endIsStored_ = Workout::save() && !(recording_ && recording_->isFailingToStore());
  analytics::trackPageName(workout_ ? u"end_run"_s : u"cancel_run"_s);
}

void RunSession::storeGoal() {
  workout_->workoutMode = goal_.workoutMode;
  workout_->runMode = goal_.runMode;
  workout_->doMoreMode = goal_.doMoreMode;
  workout_->goalTime = goal_.durationSec;
  workout_->goalDistance = goal_.distanceMeters;
  if (goal_.doMoreMode == model::VLDoMoreMode::BeatRun) {
    workout_->beatRecordMode = model::currentBeatMode();
  }
}

void RunSession::musicManagerDidPlay() {
  if (musicCallbacksEnabled_ && isMusicCoupled_) {
    setRunning(true);
  }
}

void RunSession::musicManagerDidPause() {
  // While the music waits for the end of a prompt, its pause is our own doing.
  if (musicCallbacksEnabled_ && isMusicCoupled_ && !followUp_.isActive()) {
    setRunning(false);
  }
}

void RunSession::musicManagerModeDidChange(model::VLMusicMode) {
  delegate_.runStateDidChange();
}

void RunSession::musicManagerNowPlayingTitleDidChange(const QString& title) {
  delegate_.runSongTitleDidChange(title);
}

}  // namespace velora::screens

#pragma once

#include "model/records/workout.h"
#include "platform/sensors/sensor_sources.h"
#include "screens/run/state/run_cheers.h"
#include "screens/run/state/run_goal.h"
#include "services/music/music_manager.h"
#include "voice/voice_over_manager.h"

namespace velora::screens {

/// What a session tells whoever shows it.
class RunSessionDelegate : public virtual platform::Tracked {
public:
  /// The run has started, paused or resumed, or its music has been turned on.
  virtual void runStateDidChange() = 0;
  /// Twice a second while running in the foreground, and after every change of state.
  virtual void runDidUpdate() = 0;
  /// The engine has delivered a new `lastSnapshot`. Only in the foreground.
  virtual void runDidReceiveSnapshot() = 0;
  virtual void runSongTitleDidChange(const QString& title) = 0;
  /// At most once.
  virtual void runDidComeCloseTo(Milestone milestone) = 0;
  virtual void runDidFailToStart() = 0;
  /// The run has begun, and its record could not be written: the run goes on, and is saved once it can be.
  virtual void runRecordCannotBeSaved() = 0;
  /// The run has stopped reaching the disk, once each time it does.
  virtual void runCannotBeStored() = 0;
  /// An outdoor run gets no positions, for this reason, once each time it stops getting them. Only in the foreground.
  virtual void runCannotLocate(platform::PositionFailure failure) = 0;
};

/// One run from before its start to its end: binds a recording to a `Workout`, and keeps the voice and the music in
/// step with it. It takes up the interrupted run, paused, if there is one.
class RunSession : public music::MusicManagerDelegate, public engine::ActivityMonitorDelegate {
public:
  /// With a Tag game, the run counts for that game.
  RunSession(RunSessionDelegate& delegate, model::Ref<model::Challenge> challenge);

  /// Null after the end of a run that was not worth keeping.
  const model::Ref<model::Workout>& workout() const { return workout_; }
  const model::Ref<model::Challenge>& challenge() const { return challenge_; }
  /// Null before the start.
  const std::shared_ptr<engine::ActivityRecording>& recording() const { return recording_; }
  const RunGoal& goal() const { return goal_; }
  const engine::ActivitySnapshot& lastSnapshot() const { return lastSnapshot_; }
  engine::ActivitySummary summary() const;
  double progress() const { return goal_.progress(summary()); }
  /// Whether the run is long enough to keep.
  bool workoutIsValid() const;

  voice::VoiceOverManager& voiceOverManager() { return voice_; }
  music::MusicManager& musicManager() { return music_; }

  bool running() const { return running_; }
  /// Starts, pauses or resumes. Does nothing after the end.
  void setRunning(bool running);
  void toggleRunning() { setRunning(!running_); }
  /// Pauses without the prompt, for a call that has the runner's ear.
  void pauseSilently() { changeState(false); }
  void pauseVOandMusic();
  /// Stores the run's totals, or deletes a run that is too short.
  void endWorkout();
  bool workoutCompleted() const { return workoutCompleted_; }
  /// Whether the end reached the disk, both the recording's and the record's. Until it has, a kill reopens the run.
  bool endIsStored() const { return endIsStored_; }

  /// Says how the run stands, unless something is being said.
  void feedback();

  bool inBackground() const { return inBackground_; }
  /// In the background nothing is drawn, and the engine's snapshots drive the voice.
  void setInBackground(bool inBackground);
  /// Whether the music's play and pause may start and pause a coupled run.
  void setMusicCallbacksEnabled(bool enabled) { musicCallbacksEnabled_ = enabled; }

private:
  void musicManagerDidPlay() override;
  void musicManagerDidPause() override;
  void musicManagerModeDidChange(model::VLMusicMode mode) override;
  void musicManagerNowPlayingTitleDidChange(const QString& title) override;
  void activityMonitorDidUpdateWithSnapshot(engine::ActivityMonitor&, const engine::ActivitySnapshot&) override;
  void activityMonitorLocationDidFail() override;

  void changeState(bool running);
  bool startRecording();
  void resumeVOandMusic(bool isNewRun);
  void setUpdateTimer();
  void update();
  void oneMoreSongCheck();
  void locationCheck();
  void storeGoal();

  RunSessionDelegate& delegate_;
  const RunGoal goal_;
  model::Ref<model::Workout> workout_;
  model::Ref<model::Challenge> challenge_;
  std::shared_ptr<engine::ActivityRecording> recording_;
  const std::optional<RunRecords> records_;
  engine::ActivitySnapshot lastSnapshot_;
  voice::VoiceOverManager voice_;
  music::MusicManager music_{this};
  RunCheers cheers_{workout_, [this](unsigned count) { voice_.cheer(count); }};
  const bool isMusicCoupled_;
  bool musicCallbacksEnabled_ = false;
  bool running_ = false;
  bool inBackground_ = false;
  bool alreadyTriggered_ = false;
  bool workoutCompleted_ = false;
  bool endIsStored_ = false;
  bool toldOfFailingStorage_ = false;
  std::optional<platform::PositionFailure> toldOfLocationProblem_;
  platform::Timer updateTimer_;
  /// The prompt or the music that is to follow the last change of state. The next change cancels it.
  platform::Timer followUp_;
};

}  // namespace velora::screens

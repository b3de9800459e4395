#pragma once

#include "engine/hub/activity_monitor_delegate.h"
#include "platform/work_queue.h"
#include "voice/phrase_player.h"
#include "voice/voice_over_trigger.h"

namespace velora::voice {

class VoiceOverManager;

class VoiceOverManagerDelegate : public virtual platform::Tracked {
public:
  /// Everything queued has been spoken. The manager may be destroyed here.
  virtual void voiceoverManagerDidFinishPlaying(VoiceOverManager& manager) = 0;
};

/// Speaks the feedback of one run. Main thread only; destroying it silences it. Needs the shared `VoiceOverEngine`,
/// `LocalizedAssetManager` and `AudioSession`.
class VoiceOverManager : public engine::ActivityMonitorDelegate {
public:
  /// Chooses the language, and sets the shared engine up for the stored run set-up. `summary` is the run so far.
  explicit VoiceOverManager(std::optional<engine::ActivitySummary> summary = std::nullopt,
                            VoiceOverManagerDelegate* delegate = nullptr);
  ~VoiceOverManager() override;

  void setDelegate(VoiceOverManagerDelegate* delegate) { delegate_ = delegate; }
  const std::optional<engine::ActivitySummary>& summary() const { return summary_; }
  void setSummary(const engine::ActivitySummary& summary) { summary_ = summary; }

  /// Builds the triggers in the background. Until that is done, none fires.
  void loadTriggers();
  const TriggerList& distanceTriggers() const { return distanceTriggers_; }
  const TriggerList& durationTriggers() const { return durationTriggers_; }

  /// For every tick of the run: fires at most one distance trigger and one time trigger.
  void triggerWithSummary(const engine::ActivitySummary& summary);
  void activityMonitorDidUpdateWithSnapshot(engine::ActivityMonitor&, const engine::ActivitySnapshot&) override;
  /// Says how the run stands, even with feedback off. `progress` is the fraction of the goal done.
  void triggerOnDemandWithSummary(const std::optional<engine::ActivitySummary>& summary,
                                  const engine::ActivitySnapshot& snapshot, double progress);
  void triggerPaceUpdate(const engine::ActivitySnapshot& snapshot);
  void triggerAveragePaceUpdate();
  /// Of the stored summary, which there must be.
  void summarizeWorkout();
  void summarizeWorkoutWithDistance(double meters, double seconds);

  // A prompt replaces whatever is being said, and is spoken even with feedback off.
  void beginningWorkout();
  void pausingWorkout();
  void resumingWorkout();
  void workoutCompleted();
  void setupVoicePrompt(const QString& token);

  /// Cuts into a phrase, whose rest then waits for the next one. A count of 0 does nothing.
  void cheer(unsigned count);

  /// Both speak only while feedback is on. A string is tokens with spaces between them.
  void speakString(const QString& tokens);
  void speakPhrases(const Words& tokens);
  /// Both speak whatever the settings are.
  void alwaysSpeakString(const QString& tokens);
  void forceSpeakPhrases(const Words& tokens);

  bool currentlyPlaying() const { return phrases_.isPlaying(); }
  /// The delegate is not told.
  void stop();
  static void setAudioSessionActive(bool active);
  static void makeAudioSessionInactive() { setAudioSessionActive(false); }

private:
  void triggerDistanceUpdate(const engine::ActivitySummary& summary);
  void triggerDurationUpdate(const engine::ActivitySummary& summary);

  std::optional<engine::ActivitySummary> summary_;
  platform::WeakRef<VoiceOverManagerDelegate> delegate_;
  TriggerList distanceTriggers_;
  TriggerList durationTriggers_;
  PhrasePlayer phrases_;
  std::unique_ptr<platform::ClipPlayer> cheerPlayer_;
  platform::WorkQueue triggerQueue_;
};

}  // namespace velora::voice

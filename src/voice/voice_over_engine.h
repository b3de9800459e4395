#pragma once

#include <memory>

#include "platform/shared.h"
#include "voice/phrases/voice_conversion.h"
#include "voice/voice_over_trigger_loader.h"

namespace velora::voice {

/// The way into spoken feedback: holds the language and the run's values, and answers phrases and triggers for them.
/// Main thread only; to build triggers on another, take a `triggerLoader()` there. It starts out in English.
class VoiceOverEngine : public platform::Shared<VoiceOverEngine> {
public:
  VoiceOverEngine();

  static VoiceOverEngine& sharedVoiceOverEngine() { return shared(); }

  const QStringList& getSupportedLanguages() const { return supportedLanguages_; }
  bool languageIsSupported(const QString& code) const;
  /// Both answer whether the list changed. A registered language without a builder is still spoken in English.
  bool registerLanguage(const QString& code);
  bool removeLanguage(const QString& code);

  /// Takes "de" or "de_AT". False for a language without a builder, which makes English the active one.
  bool setActiveLanguage(const QString& code);
  QString getActiveLanguage() const { return conversion_->languageCode(); }
  /// Valid until the next `setActiveLanguage`.
  const VoiceConversion& localizedConversion() const { return *conversion_; }

  /// The set-up and the current values.
  const RunValues& runValues() const { return run_; }
  /// `goal` is in meters or seconds, as `mode` has it. Leaves the current values alone.
  void configureWithWorkoutMode(WorkoutMode mode, double goal, double distanceIntervalMeters,
                                double durationIntervalSeconds, model::VLDistanceUnits units,
                                model::VLDistanceUnits runUnits);
  void setWorkoutDistanceWithMeters(double meters);
  void setWorkoutDurationWithSeconds(double seconds);
  void setDistanceIntervalWithMeters(double meters) { run_.distanceInterval = meters; }
  void setDurationIntervalWithSeconds(double seconds) { run_.durationInterval = seconds; }
  void setCurrentUnits(model::VLDistanceUnits units) { run_.currentUnits = units; }
  void setRunUnits(model::VLDistanceUnits units) { run_.runUnits = units; }

  void resetCurrentValues();
  void setCurrentMeters(double meters) { run_.currentMeters = meters; }
  void setCurrentSeconds(double seconds) { run_.currentSeconds = seconds; }
  void setCurrentProgress(double progress) { run_.currentProgress = progress; }
  bool runnerInHomeStretchForMode(WorkoutMode mode) const { return run_.inHomeStretch(mode); }
  bool runnerReachedGoalForMode(WorkoutMode mode) const { return run_.reachedGoal(mode); }

  /// A loader for the language and the values as they are now.
  VLVoiceOverTriggerLoader triggerLoader() const;
  void buildInitialDistanceTriggers(TriggerList& distanceTriggers, TriggerList& durationTriggers) const;
  /// Both count on from the list's last trigger: call them before removing the one that has fired.
  void buildAdditionalTriggerForDistanceTriggers(TriggerList& triggers) const;
  void buildAdditionalTriggerForDurationTriggers(TriggerList& triggers) const;

  /// Both make `meters` and `seconds` the current values. Speeds are meters per second.
  QString stringForOnDemandTriggerWithPace(double meters, double seconds, double speed);
  QString stringForOnDemandTriggerWithAveragePace(double meters, double seconds, double speed);
  QString stringForWorkoutSummaryWithDistance(double meters, double seconds) const;

  // For the log; not spoken.
  QString runModeString() const;
  QString runGoalString() const;
  QString distanceConfiguration() const;
  QString durationConfiguration() const;
  QString stringForOndemandConfiguration() const;
  QString stringForDistanceInterval() const;
  QString stringForDurationInterval() const;

private:
  QStringList supportedLanguages_;
  RunValues run_;
  std::unique_ptr<VoiceConversion> conversion_;
};

}  // namespace velora::voice

/*
 * Keeps one set of run values and one phrase builder for the active language, and uses both when a
 * phrase or a trigger is asked for. Callers set the mode, goal, intervals and units, then feed in
 * the current distance, time and progress; spoken phrases come back as clip tokens joined by
 * spaces. Trigger lists belong to the caller, and each request goes through a loader made from the
 * language and values of that moment. A further group of methods formats the same values as plain
 * text for the log.
 */
#include "voice/voice_over_engine.h"

#include "model/settings/units.h"
#include "voice/phrases/languages.h"

namespace velora::voice {

using model::VLDistanceUnits;
using platform::stringWithFormat;

namespace {

// 5000 m in kilometers reads "5.00 km"; any other unit is labelled as miles.
QString distanceText(double meters, VLDistanceUnits units) {
  return stringWithFormat(u"%.2f %@"_s, meters / metersPerUnit(units),
                          units == VLDistanceUnits::Kilometers ? "km" : "mi");
}

QString minutesText(double seconds) {
  return stringWithFormat(u"%.2f min"_s, seconds / model::kSecondsPerMinute);
}

}  // namespace

// run_ is declared ahead of conversion_, so it already exists when the builder is given it.
VoiceOverEngine::VoiceOverEngine()
    : supportedLanguages_(voiceLanguages()), conversion_(makeVoiceConversion(u"en"_s, run_)) {}

bool VoiceOverEngine::languageIsSupported(const QString& code) const {
  // The match is exact: unlike setActiveLanguage, this does not cut off a region, so "de_AT" is
  // not found through "de".
  return supportedLanguages_.contains(code);
}

bool VoiceOverEngine::registerLanguage(const QString& code) {
  if (code.isEmpty() || languageIsSupported(code)) {
    return false;
  }
  supportedLanguages_ << code;
  return true;
}

bool VoiceOverEngine::removeLanguage(const QString& code) {
  // Removing the active language leaves conversion_ as it is, so phrases stay in that language
  // until another is set.
  return supportedLanguages_.removeOne(code);
}

bool VoiceOverEngine::setActiveLanguage(const QString& code) {
  // The supported list is not consulted: "de_AT" is cut to "de", and whether a builder exists
  // shows only in the code that the new conversion reports.
  const QString language = code.section(u'_', 0, 0);
  conversion_ = makeVoiceConversion(language, run_);
  return conversion_->languageCode() == language;
}

void VoiceOverEngine::configureWithWorkoutMode(WorkoutMode mode, double goal, double distanceIntervalMeters,
                                               double durationIntervalSeconds, VLDistanceUnits units,
                                               VLDistanceUnits runUnits) {
  run_.workoutMode = mode;
  run_.workoutGoal = goal;
  run_.distanceInterval = distanceIntervalMeters;
  run_.durationInterval = durationIntervalSeconds;
  run_.currentUnits = units;
  run_.runUnits = runUnits;
}

void VoiceOverEngine::setWorkoutDistanceWithMeters(double meters) {
  // The mode changes with the goal, because the mode decides whether the goal's number is meters
  // or seconds.
  run_.workoutMode = WorkoutMode::Distance;
  run_.workoutGoal = meters;
}

void VoiceOverEngine::setWorkoutDurationWithSeconds(double seconds) {
  run_.workoutMode = WorkoutMode::Time;
  run_.workoutGoal = seconds;
}

void VoiceOverEngine::resetCurrentValues() {
  run_.currentMeters = 0;
  run_.currentSeconds = 0;
  run_.currentProgress = 0;
}

VLVoiceOverTriggerLoader VoiceOverEngine::triggerLoader() const {
  return {getActiveLanguage(), run_};
}

void VoiceOverEngine::buildInitialDistanceTriggers(TriggerList& distanceTriggers, TriggerList& durationTriggers) const {
  triggerLoader().loadTriggersForDistance(distanceTriggers, durationTriggers);
}

void VoiceOverEngine::buildAdditionalTriggerForDistanceTriggers(TriggerList& triggers) const {
  triggerLoader().loadAnotherDistanceTrigger(triggers);
}

void VoiceOverEngine::buildAdditionalTriggerForDurationTriggers(TriggerList& triggers) const {
  triggerLoader().loadAnotherDurationTrigger(triggers);
}

QString VoiceOverEngine::stringForOnDemandTriggerWithPace(double meters, double seconds, double speed) {
  // The builder is handed only the speed, so distance and time go into run_ before it is called.
  // They stay there afterwards; the progress is left as last set.
  setCurrentMeters(meters);
  setCurrentSeconds(seconds);
  return conversion_->wordsForOnDemandSummaryWithPace(speed).join(u' ');
}

QString VoiceOverEngine::stringForOnDemandTriggerWithAveragePace(double meters, double seconds, double speed) {
  setCurrentMeters(meters);
  setCurrentSeconds(seconds);
  return conversion_->wordsForOnDemandSummaryWithAveragePace(speed).join(u' ');
}

QString VoiceOverEngine::stringForWorkoutSummaryWithDistance(double meters, double seconds) const {
  return conversion_->wordsForWorkoutDistance(meters, seconds).join(u' ');
}

QString VoiceOverEngine::runModeString() const {
  const QStringList names{u"Basic"_s, u"Distance"_s, u"Time"_s, u"Do More"_s};
  // The names must stand in the order of the WorkoutMode numbers; value() gives an empty string
  // for a number outside the list.
  return names.value(static_cast<int>(run_.workoutMode));
}

QString VoiceOverEngine::runGoalString() const {
  if (run_.workoutMode == WorkoutMode::Time) {
    return minutesText(run_.workoutGoal);
  }
  if (run_.workoutMode == WorkoutMode::Distance) {
    // The goal is shown in runUnits but the distance interval in currentUnits, and the two may
    // differ.
    return distanceText(run_.workoutGoal, run_.runUnits);
  }
  return run_.workoutMode == WorkoutMode::Basic ? u"None"_s : QString();
}

QString VoiceOverEngine::distanceConfiguration() const {
  return stringWithFormat(u"distance %@ || current distance %.2f"_s, stringForDistanceInterval(), run_.currentMeters);
}

QString VoiceOverEngine::durationConfiguration() const {
  return stringWithFormat(u"duration %@ || current duration %.2f"_s, stringForDurationInterval(), run_.currentSeconds);
}

QString VoiceOverEngine::stringForOndemandConfiguration() const {
  return stringWithFormat(u"current distance: %@ || duration: %@"_s,
                          distanceText(run_.currentMeters, run_.currentUnits), minutesText(run_.currentSeconds));
}

QString VoiceOverEngine::stringForDistanceInterval() const {
  return distanceText(run_.distanceInterval, run_.currentUnits);
}

QString VoiceOverEngine::stringForDurationInterval() const {
  return minutesText(run_.durationInterval);
}

}  // namespace velora::voice

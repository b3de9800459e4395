/*
 * Speaks a run's progress, its prompts and the cheers. Construction picks a language whose clips
 * are installed and hands the run's goal and units to the shared VoiceOverEngine; loadTriggers
 * then has the distance and time triggers computed, and until they arrive the lists are empty and
 * nothing is due. An update compares the first trigger of each list with the distance or time
 * reached; a due one is spoken, given a successor and removed. Phrases go to phrases_ either by a
 * path that obeys the global audio setting or by one that ignores it, for prompts and on-demand
 * requests.
 */
#include "voice/voice_over_manager.h"

#include "model/settings/goals.h"
#include "model/settings/settings.h"
#include "platform/audio/audio_session.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "voice/cache_request_manager.h"
#include "voice/localized_asset_manager.h"
#include "voice/voice_over_engine.h"
#include "voice/voice_routes.h"

namespace velora::voice {
namespace {

using engine::ActivitySummary;

VoiceOverEngine& voiceEngine() {
  return VoiceOverEngine::sharedVoiceOverEngine();
}

QString firstSupportedLanguage() {
  for (const QString& language : platform::Localization::shared().preferredLanguages()) {
    if (voiceEngine().languageIsSupported(language)) {
      return language;
    }
  }
  return kDefaultLocale;
}

void matchClipsToPhrases() {
  // Asks the engine for its language instead of taking the one requested, because the engine falls
  // back to English when it has no builder.
  LocalizedAssetManager::sharedLocalizedAssetManager().setLangCode(voiceEngine().getActiveLanguage());
}

// Phrases and clips turn to English together, since each language has its own tokens.
void chooseLanguage() {
  const QString language = firstSupportedLanguage();
  // Being on the engine's list does not mean that the clips are there, so that is checked
  // separately.
  const bool isInstalled =
      LocalizedAssetManager::sharedLocalizedAssetManager().localizedVoiceOverAssetsAvailableForCode(language);
  voiceEngine().setActiveLanguage(isInstalled ? language : kDefaultLocale);
  matchClipsToPhrases();
}

WorkoutMode currentGoalKind() {
  // If both kinds of goal are set, distance wins.
  if (model::currentRunHasDistanceGoal()) {
    return WorkoutMode::Distance;
  }
  return model::currentRunHasTimeGoal() ? WorkoutMode::Time : WorkoutMode::Basic;
}

void configureEngine(const ActivitySummary& soFar) {
  // The reset matters for the progress, which nothing below sets; an earlier run's value would
  // otherwise remain in the shared engine.
  voiceEngine().resetCurrentValues();
  voiceEngine().setCurrentMeters(soFar.distanceMeters);
  voiceEngine().setCurrentSeconds(soFar.durationSec);
  const WorkoutMode mode = currentGoalKind();
  const double goal =
      mode == WorkoutMode::Time ? model::currentGoalDurationInSeconds() : model::currentGoalDistanceInMeters();
  voiceEngine().configureWithWorkoutMode(mode, goal, model::feedbackIntervalDistanceInMeters(),
                                         model::feedbackIntervalTimeInSeconds(), model::currentDistanceUnits(),
                                         model::goalDistanceUnitsForFeedback(true));
}

Words splitTokens(const QString& tokens) {
  // Skipping empty parts turns an empty string into an empty list rather than one empty token, so
  // speakPhrases can drop it.
  return tokens.split(u' ', Qt::SkipEmptyParts);
}

Words averagePaceWords(const ActivitySummary& summary) {
  // 900 m in 300 s give 3 m/s; a run with no time yet gets speed 0 instead of a division by zero.
  const double speed = summary.durationSec > 0 ? summary.distanceMeters / summary.durationSec : 0;
  return voiceEngine().localizedConversion().wordsForAveragePace(speed);
}

bool isDue(const TriggerList& triggers, double reached) {
  // Only the first trigger is looked at, so the list must be in ascending order. With triggers at
  // 1000 and 2000 and a jump to 2100, this update speaks the first and the next update the second;
  // at exactly 1000 nothing is due yet.
  return !triggers.empty() && reached > triggers.front().triggerPoint;
}

}  // namespace

VoiceOverManager::VoiceOverManager(std::optional<ActivitySummary> summary, VoiceOverManagerDelegate* delegate)
    : summary_(std::move(summary)), delegate_(delegate) {
  chooseLanguage();
  configureEngine(summary_.value_or(ActivitySummary{}));
  phrases_.onFinished = [this] {
    if (delegate_) {
      delegate_->voiceoverManagerDidFinishPlaying(*this);
    }
  };
}

VoiceOverManager::~VoiceOverManager() {
  if (cheerPlayer_ && cheerPlayer_->isPlaying() && platform::AudioSession::sharedOrNull()) {
    makeAudioSessionInactive();
  }
}

void VoiceOverManager::loadTriggers() {
  using Lists = std::pair<TriggerList, TriggerList>;
  // Old triggers go first, so that none fires while the new ones are computed. The loader is taken
  // here and captured by value, since the engine itself belongs to the main thread.
  distanceTriggers_.clear();
  durationTriggers_.clear();
  triggerQueue_.cancelAll();
  triggerQueue_.compute(
      [loader = voiceEngine().triggerLoader()] {
        Lists lists;
        loader.loadTriggersForDistance(lists.first, lists.second);
        return lists;
      },
      [this](Lists lists) { std::tie(distanceTriggers_, durationTriggers_) = std::move(lists); });
}

void VoiceOverManager::triggerWithSummary(const ActivitySummary& summary) {
  // The summary is kept even with feedback off, so that summarizeWorkout has it. Triggers are not
  // used up meanwhile; once feedback is on again, overdue ones come one per list and update.
  summary_ = summary;
  if (!model::globalAudioFeedbackOn()) {
    return;
  }
  if (isDue(distanceTriggers_, summary.distanceMeters)) {
    triggerDistanceUpdate(summary);
  }
  if (isDue(durationTriggers_, summary.durationSec)) {
    triggerDurationUpdate(summary);
  }
}

void VoiceOverManager::activityMonitorDidUpdateWithSnapshot(engine::ActivityMonitor& /*monitor*/,
                                                            const engine::ActivitySnapshot& /*snapshot*/) {
  // The snapshot is not read: the last stored summary is checked again, and before there is one
  // nothing happens.
  if (summary_) {
    triggerWithSummary(*summary_);
  }
}

void VoiceOverManager::triggerDistanceUpdate(const ActivitySummary& summary) {
  Words words;
  // A distance goal keeps the trigger's own phrase even when distance feedback is off. If no
  // setting adds words, nothing is spoken but the trigger is still used up.
  if (model::distanceFeedbackAudioOn() || model::currentRunHasDistanceGoal()) {
    words += splitTokens(distanceTriggers_.front().voiceoverString);
  }
  if (model::timeFeedbackAudioOn()) {
    words += voiceEngine().localizedConversion().wordsForDuration(summary.durationSec);
  }
  if (model::paceFeedbackAudioOn()) {
    words += averagePaceWords(summary);
  }
  speakPhrases(words);
  // The successor counts on from the last trigger, which may be this very one.
  voiceEngine().buildAdditionalTriggerForDistanceTriggers(distanceTriggers_);
  distanceTriggers_.erase(distanceTriggers_.begin());
}

void VoiceOverManager::triggerDurationUpdate(const ActivitySummary& summary) {
  Words words;
  // The roles are exchanged here: the trigger brings its own phrase, a time goal keeps it, and the
  // distance is worded from the summary.
  if (model::timeFeedbackAudioOn() || model::currentRunHasTimeGoal()) {
    words += splitTokens(durationTriggers_.front().voiceoverString);
  }
  if (model::distanceFeedbackAudioOn()) {
    words += voiceEngine().localizedConversion().wordsForDistance(summary.distanceMeters);
  }
  if (model::paceFeedbackAudioOn()) {
    words += averagePaceWords(summary);
  }
  speakPhrases(words);
  voiceEngine().buildAdditionalTriggerForDurationTriggers(durationTriggers_);
  durationTriggers_.erase(durationTriggers_.begin());
}

void VoiceOverManager::triggerOnDemandWithSummary(const std::optional<ActivitySummary>& summary,
                                                  const engine::ActivitySnapshot& snapshot, double progress) {
  summary_ = summary;
  // A summary without any time yet stays silent, while a missing summary is spoken with zeros.
  // This request ignores the global audio setting.
  if (summary_ && summary_->durationSec <= 0) {
    return;
  }
  const ActivitySummary soFar = summary_.value_or(ActivitySummary{});
  voiceEngine().setCurrentProgress(progress);
  alwaysSpeakString(voiceEngine().stringForOnDemandTriggerWithPace(soFar.distanceMeters, soFar.durationSec,
                                                                   snapshot.speedMetersPerSec));
}

void VoiceOverManager::triggerPaceUpdate(const engine::ActivitySnapshot& snapshot) {
  speakPhrases(voiceEngine().localizedConversion().wordsForPace(snapshot.speedMetersPerSec));
}

void VoiceOverManager::triggerAveragePaceUpdate() {
  speakPhrases(averagePaceWords(summary_.value_or(ActivitySummary{})));
}

void VoiceOverManager::summarizeWorkout() {
  VELORA_ASSERT(summary_, u"summary"_s);
  summarizeWorkoutWithDistance(summary_->distanceMeters, summary_->durationSec);
}

void VoiceOverManager::summarizeWorkoutWithDistance(double meters, double seconds) {
  if (model::globalAudioFeedbackOn()) {
    speakString(voiceEngine().stringForWorkoutSummaryWithDistance(meters, seconds));
  } else {
    // With feedback off the figures are left out but the closing prompt is still spoken, as
    // prompts bypass the setting.
    workoutCompleted();
  }
}

void VoiceOverManager::beginningWorkout() {
  setupVoicePrompt(u"beginning_workout"_s);
}

void VoiceOverManager::pausingWorkout() {
  setupVoicePrompt(u"pausing_workout"_s);
}

void VoiceOverManager::resumingWorkout() {
  setupVoicePrompt(u"resuming_workout"_s);
}

void VoiceOverManager::workoutCompleted() {
  setupVoicePrompt(u"workout_completed"_s);
}

void VoiceOverManager::setupVoicePrompt(const QString& token) {
  VELORA_ASSERT(!token.isEmpty(), u"Voice prompt type must be provided"_s);
  // Stopping first keeps the prompt from waiting behind older phrases.
  stop();
  alwaysSpeakString(token);
}

void VoiceOverManager::cheer(unsigned count) {
  // Beyond zero the number makes no difference: one clip plays for 1 cheer or for 5. The page is
  // tracked even when cheer audio is off.
  if (count == 0) {
    return;
  }
  if (VoiceRoutes* routes = VoiceRoutes::sharedOrNull()) {
    routes->trackPageName(u"in_run>facebook>cheer"_s);
  }
  if (!model::facebookCheerAudioOn()) {
    return;
  }
  phrases_.interrupt();
  cheerPlayer_ = platform::ClipPlayer::load(platform::resourcePath(u"generic_cheer.m4a"_s));
  setAudioSessionActive(cheerPlayer_ != nullptr);
  if (cheerPlayer_) {
    // A phrase that began meanwhile still needs the music turned down.
    cheerPlayer_->onFinished = [this](bool /*successfully*/) { setAudioSessionActive(currentlyPlaying()); };
    cheerPlayer_->play();
  }
}

void VoiceOverManager::speakString(const QString& tokens) {
  speakPhrases(splitTokens(tokens));
}

void VoiceOverManager::speakPhrases(const Words& tokens) {
  if (model::globalAudioFeedbackOn() && !tokens.isEmpty()) {
    forceSpeakPhrases(tokens);
  }
}

void VoiceOverManager::alwaysSpeakString(const QString& tokens) {
  forceSpeakPhrases(splitTokens(tokens));
}

void VoiceOverManager::forceSpeakPhrases(const Words& tokens) {
  // The check at start-up and the download screen choose a pack too, and may finish after a run has been set up.
  matchClipsToPhrases();
  phrases_.enqueue(tokens);
}

void VoiceOverManager::stop() {
  // Only phrases stop; a cheer that is playing goes on.
  phrases_.stop();
}

void VoiceOverManager::setAudioSessionActive(bool active) {
  platform::AudioSession::shared().setActive(active);
}

}  // namespace velora::voice

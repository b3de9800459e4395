/*
 * Speaks a run's figures and follows them with a praise clip, which the play and pause buttons can
 * also start and stop. summarize() starts a voice-over manager with this object as its delegate;
 * when the manager reports its end, it is dropped and the praise starts if the audio settings
 * allow. praiseIsPlaying_ decides which of the two buttons shows, so updateButtons() has to follow
 * a change to it.
 */
#include "screens/history/summary/summary_speaker.h"

#include "engine/recording/activity_recording.h"
#include "model/settings/settings.h"
#include "screens/history/summary/summary_stats_view.h"
#include "voice/praise/vl_praise_manager.h"

namespace velora::screens {

SummarySpeaker::SummarySpeaker(std::shared_ptr<model::Workout> workout, SummaryStatsView& stats)
    : workout_(std::move(workout)), stats_(stats) {
  stats_.praisePlayButton().onTap = [this] { playPraise(); };
  stats_.praisePauseButton().onTap = [this] { pausePraise(); };
}

void SummarySpeaker::choosePraise() {
  praise_ = voice::VLPraiseManager().praiseForLastRun();
  if (praise_) {
    workout_->praiseType = static_cast<int>(praise_->type());
    workout_->praiseTalent = praise_->talent();
    model::Workout::save();
  }
}

void SummarySpeaker::setupPraise() {
  // A praise that choosePraise() has already picked is kept. Otherwise a stored type of 0 means
  // there is none, and praise_ stays null.
  if (!praise_ && workout_->praiseType() != 0) {
    praise_ = std::make_unique<voice::VLPraise>(static_cast<voice::PraiseType>(workout_->praiseType()),
                                                workout_->praiseTalent(), workout_);
  }
  updateButtons();
}

void SummarySpeaker::summarize(bool calibrated) {
  const auto recording = workout_->recording();
  if (!voiceoverManager_) {
    voiceoverManager_ = std::make_unique<voice::VoiceOverManager>(
        recording ? std::optional(recording->getSummary()) : std::nullopt, this);
  }
  // Without a recording there is no summary to speak from, so the workout's own distance and
  // duration are used, as they are after a calibration.
  if (calibrated || !recording) {
    voiceoverManager_->summarizeWorkoutWithDistance(workout_->distance(), workout_->duration());
  } else {
    voiceoverManager_->summarizeWorkout();
  }
}

void SummarySpeaker::stopSummary() {
  // The member is null before stop() runs, so a finish callback made from inside it can't destroy
  // the manager that is still stopping. The local frees it when the block ends.
  if (const auto manager = std::move(voiceoverManager_)) {
    manager->stop();
  }
}

void SummarySpeaker::voiceoverManagerDidFinishPlaying(voice::VoiceOverManager& /*manager*/) {
  voiceoverManager_.reset();
  if (model::globalAudioFeedbackOn() && model::praisesFeedbackAudioOn()) {
    playPraise();
  }
}

void SummarySpeaker::playPraise() {
  // The praise must not talk over the figures, nor start twice.
  if (!praise_ || praiseIsPlaying_ || (voiceoverManager_ && voiceoverManager_->currentlyPlaying())) {
    return;
  }
  praiseIsPlaying_ = praise_->playWithDelegate([this] {
    praiseIsPlaying_ = false;
    updateButtons();
  });
  updateButtons();
}

void SummarySpeaker::pausePraise() {
  if (std::exchange(praiseIsPlaying_, false)) {
    praise_->pause();
    updateButtons();
  }
}

void SummarySpeaker::updateButtons() {
  // The cheers button has the same place, and comes first.
  const bool offered = praise_ && workout_->socialCheers.empty() && model::praisesFeedbackAudioOn();
  ui::Button& play = stats_.praisePlayButton();
  ui::Button& pause = stats_.praisePauseButton();
  // The two take turns in one place, and the focus of the one going passes to the one coming.
  const bool hadFocus = play.hasFocus() || pause.hasFocus();
  // Read before the visibility changes below, which can take the focus away.
  const bool ringShown = play.isFocusRingShown() || pause.isFocusRingShown();
  ui::Button& shown = praiseIsPlaying_ ? pause : play;
  shown.setVisible(offered);
  (praiseIsPlaying_ ? play : pause).setVisible(false);
  if (hadFocus && offered) {
    shown.setFocus(ringShown ? Qt::TabFocusReason : Qt::OtherFocusReason);
  }
}

}  // namespace velora::screens

#pragma once

#include "voice/praise/vl_praise.h"
#include "voice/voice_over_manager.h"

namespace velora::screens {

class SummaryStatsView;

/// What a summary says: the run's figures, and after them its congratulation. It works the play and pause buttons.
class SummarySpeaker : public voice::VoiceOverManagerDelegate {
public:
  /// `stats` must outlive it.
  SummarySpeaker(std::shared_ptr<model::Workout> workout, SummaryStatsView& stats);

  /// Chooses the congratulation on the run just ended, and stores it with the run.
  void choosePraise();
  /// Loads the stored congratulation, and offers it.
  void setupPraise();
  /// With `calibrated` it speaks the run's corrected distance, otherwise the one that was recorded.
  void summarize(bool calibrated);
  void stopSummary();
  void pausePraise();

private:
  void voiceoverManagerDidFinishPlaying(voice::VoiceOverManager& manager) override;
  void playPraise();
  void updateButtons();

  std::shared_ptr<model::Workout> workout_;
  SummaryStatsView& stats_;
  std::unique_ptr<voice::VoiceOverManager> voiceoverManager_;
  std::unique_ptr<voice::VLPraise> praise_;
  bool praiseIsPlaying_ = false;
};

}  // namespace velora::screens

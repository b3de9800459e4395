#pragma once

#include "platform/timer.h"
#include "screens/history/calibration/calibration_driver_controller.h"
#include "screens/history/summary/summary_speaker.h"
#include "screens/share/share_controller.h"

namespace velora::screens {

/// What a summary does by itself, and in which order. After a run that is the reminder of a missed challenge, the offer
/// to calibrate, the automatic posts and the spoken summary; each of them may cover the screen, so the rest goes on
/// whenever it reappears. For a stored run only the congratulation's button and the sharing by hand are left.
class SummarySequence : public CalibrationDriverControllerDelegate, public ShareControllerDelegate {
public:
  /// `screen` and `stats` must outlive it.
  SummarySequence(ui::Screen& screen, std::shared_ptr<model::Workout> workout, SummaryStatsView& stats);

  /// The run has been posted to one of the networks.
  std::function<void()> onPosted;

  ShareController& shareHandler() { return shareHandler_; }

  void screenWillAppear(bool postRun);
  void screenDidAppear(bool postRun);
  void screenWillDisappear();

private:
  void beginPostRun();
  void considerCalibrationOffer();
  void presentOfferIfDue();
  void calibrationDriver(CalibrationDriverController& offer, bool shouldCalibrate) override;
  void presentDelayedCalibrationController();

  void checkToShare();
  ui::Screen& hostScreen() override { return screen_; }
  void presentModalViewController(ui::ScreenPtr screen) override;
  void dismissModalViewController(bool /*animated*/) override { presentingShareModalView_ = false; }
  void reloadTable() override { onPosted(); }
  void postFailedWithErrorTitle(const QString& title, const QString& description) override;

  ui::Screen& screen_;
  std::shared_ptr<model::Workout> workout_;
  SummarySpeaker speaker_;
  ShareController shareHandler_;
  bool praiseChosen_ = false;
  bool canSummarize_ = false;
  bool retrySheetIsUp_ = false;
  bool offerIsDue_ = false;
  bool offerWasMade_ = false;
  bool shouldShareToFacebook_ = false;
  bool shouldShareToTwitter_ = false;
  bool waitingToShare_ = false;
  bool presentingShareModalView_ = false;
  platform::DelayedCalls laterCalls_;
};

}  // namespace velora::screens

#include "screens/history/summary/summary_sequence.h"

#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/random_source.h"
#include "platform/text.h"
#include "screens/history/calibration/calibrate_run_controller.h"
#include "screens/history/summary/retry_reminder.h"
#include "services/remote/device_abilities.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

using platform::UserDefaults;

// Long enough for one screen to come to rest before the next covers it.
constexpr double kPresentationDelaySec = 1.0;
// Whoever has declined to calibrate is asked again only now and then.
constexpr int kRepeatedOfferPercent = 8;

bool hasEverCalibrated() {
  return !UserDefaults::standard().value(model::kUDLastRunCalibrationID).isNull();
}

}  // namespace

SummarySequence::SummarySequence(ui::Screen& screen, std::shared_ptr<model::Workout> workout, SummaryStatsView& stats)
    : screen_(screen), workout_(std::move(workout)), speaker_(workout_, stats), shareHandler_(workout_) {
  // Also while the screen is covered, since a post may be answered before its composer has gone.
  shareHandler_.setDelegate(this);
}

void SummarySequence::screenWillAppear(bool postRun) {
  // Choosing marks milestones as rewarded, so a second choice would lose the first.
  if (postRun && !std::exchange(praiseChosen_, true)) {
    speaker_.choosePraise();
  }
  speaker_.setupPraise();
}

void SummarySequence::screenDidAppear(bool postRun) {
  checkToShare();
  if (postRun) {
    beginPostRun();
  }
  presentOfferIfDue();
  if (std::exchange(canSummarize_, false)) {
    speaker_.summarize(offerWasMade_ && hasEverCalibrated());
  }
}

void SummarySequence::screenWillDisappear() {
  if (!presentingShareModalView_) {
    speaker_.stopSummary();
  }
  speaker_.pausePraise();
  canSummarize_ = false;
}

void SummarySequence::beginPostRun() {
  if (workout_->workoutMode == model::VLWorkoutMode::ChallengeMe && !workout_->challengeAccomplished()) {
    retrySheetIsUp_ = true;
    showRetrySheet(workout_, lifetime(), [this] {
      retrySheetIsUp_ = false;
      presentOfferIfDue();
    });
  }
  canSummarize_ = true;

  const UserDefaults& defaults = UserDefaults::standard();
  shouldShareToFacebook_ = workout_->facebookCheerRequestID.isSet() || defaults.boolean(model::kUDFacebookAutoShare);
  shouldShareToTwitter_ = defaults.boolean(model::kUDTwitterAutoShare);
  considerCalibrationOffer();

  if (remote::hasConnectivity() && (shouldShareToFacebook_ || shouldShareToTwitter_)) {
    waitingToShare_ = offerIsDue_;
    laterCalls_.after(0, [this] { checkToShare(); });
  }
}

void SummarySequence::considerCalibrationOffer() {
  if (!workout_->eligibleForCalibration() || hasEverCalibrated()) {
    return;
  }
  if (!UserDefaults::standard().boolean(model::kUDCalibrationDriverControllerShown)) {
    canSummarize_ = false;
    laterCalls_.after(kPresentationDelaySec, [this] {
      offerIsDue_ = true;
      presentOfferIfDue();
    });
  } else if (platform::RandomSource::shared().below(100) < kRepeatedOfferPercent) {
    canSummarize_ = false;
    offerIsDue_ = true;
  }
}

void SummarySequence::presentOfferIfDue() {
  // The offer waits for the summary to be in front, and counts as shown only once it is.
  if (!offerIsDue_ || !screen_.isShowing() || retrySheetIsUp_) {
    return;
  }
  offerIsDue_ = false;
  offerWasMade_ = true;
  UserDefaults::standard().set(model::kUDCalibrationDriverControllerShown, true);
  const auto offer = std::make_shared<CalibrationDriverController>(workout_);
  offer->setDelegate(this);
  screen_.present(offer);
}

void SummarySequence::calibrationDriver(CalibrationDriverController& offer, bool shouldCalibrate) {
  if (shouldCalibrate) {
    offer.dismiss();
    laterCalls_.after(kPresentationDelaySec, [this] { presentDelayedCalibrationController(); });
  } else {
    waitingToShare_ = false;
    canSummarize_ = true;
  }
}

void SummarySequence::presentDelayedCalibrationController() {
  if (screen_.isShowing()) {
    screen_.present(std::make_shared<CalibrateRunController>(workout_));
  }
  canSummarize_ = true;
}

void SummarySequence::checkToShare() {
  if (waitingToShare_) {
    return;
  }
  // One at a time: Twitter's turn comes when the Facebook screen has gone.
  if (std::exchange(shouldShareToFacebook_, false)) {
    shareHandler_.shareToFacebook();
  } else if (std::exchange(shouldShareToTwitter_, false)) {
    shareHandler_.shareToTwitterManually(false);
  }
}

void SummarySequence::presentModalViewController(ui::ScreenPtr screen) {
  presentingShareModalView_ = true;
  if (screen_.isShowing()) {
    screen_.present(std::move(screen));
  } else {
    laterCalls_.after(kPresentationDelaySec, [this, screen = std::move(screen)] { screen_.present(screen); });
  }
}

void SummarySequence::postFailedWithErrorTitle(const QString& title, const QString& description) {
  presentingShareModalView_ = false;
  ui::showAlert({title, description, platform::localized(u"Dismiss"_s)});
}

}  // namespace velora::screens

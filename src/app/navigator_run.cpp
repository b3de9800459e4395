/*
 * Takes a run from its start to its summary. `presentRunController` makes the run screen and shows
 * it after a delay; `dismissRunController` takes it down and, if there is a workout, prepares the
 * summary behind it. The summary then waits until Home reports that it has appeared.
 * `runController_` is the state that the steps share: it is set exactly while a run is on, which
 * is what `inRun` answers.
 */
#include "app/navigator.h"
#include "model/settings/settings.h"
#include "platform/device/device.h"
#include "platform/text.h"
#include "screens/account/ruzuder_controller.h"
#include "screens/history/summary/run_summary_controller.h"
#include "screens/home/home_controller.h"
#include "screens/run/run_controller.h"
#include "ui/controls/button.h"

namespace velora::app {

bool Navigator::inRun() const {
  return runController_ != nullptr;
}

void Navigator::presentRunController(bool animated, bool autoResume, double delaySec,
                                     std::shared_ptr<model::Challenge> challenge) {
  platform::logInfo(u"presentRunControllerAnimated:autoResume:afterDelay:withChallenge:"_s);
  // A second tap may come before the first has covered the button.
  if (inRun()) {
    return;
  }
  // A summary that is still due would cover the new run.
  summaryPresentation_.stop();
  runSummaryNavController_.reset();
  platform::Device::current().setIdleTimerDisabled(true);
  // Set before the delay starts, so `inRun` is already true while the presentation is pending and
  // a second request is turned away.
  runController_ = std::make_shared<screens::RunController>(static_cast<ui::Orientation>(model::currentOrientation()),
                                                            std::move(challenge));
  runController_->setAutoResume(autoResume);
  runPresentation_.startOnce(delaySec, [this, animated] { tabs_->present(runController_, animated); });
}

void Navigator::dismissRunController() {
  platform::logInfo(u"dismissRunController"_s);
  if (!inRun()) {
    return;
  }
  platform::Device::current().setIdleTimerDisabled(false);
  // A run dismissed within its delay must not be presented afterwards, when `runController_` is
  // null.
  runPresentation_.stop();
  // Null when the run was too short to keep.
  const screens::RunSession& session = runController_->session();
  const model::Ref<model::Workout> workout = session.workout();
  if (workout && !session.endIsStored()) {
    unsavedRun_ = std::make_unique<UnsavedRun>(workout, session.recording());
  }
  if (workout) {
    popHome();
    const auto summary = screens::RunSummaryController::controllerWithWorkout(workout);
    summary->setSetupPostRun(true);
    summary->navigationBar().setLeftItem(ui::BarItem::done([this] { tabs_->dismiss(); }));
    summary->navigationBar().leftButton()->setAnswersEscape(true);
    runSummaryNavController_ = std::make_shared<screens::RuzuderController>(summary);
    // Loading it starts the upload, which need not wait for the screens to change places.
    summary->view();
    homeController().setPostRun(screens::PostRun::ShowSummary);
  } else {
    homeController().setPostRun(screens::PostRun::Idle);
    homeController().updateDistanceLabel();
  }
  // The member is emptied before `dismiss` runs, so `inRun` answers false during it, while the
  // temporary pointer keeps the controller alive until the statement ends. `session` was obtained
  // from that controller, so do not use it below.
  std::exchange(runController_, nullptr)->dismiss();
  updateBadges();
}

void Navigator::keepUnsavedRun(const std::shared_ptr<model::Workout>& run) {
  unsavedRun_ = std::make_unique<UnsavedRun>(run, run->recording());
}

void Navigator::homeControllerDidAppearPostRun() {
  if (runSummaryNavController_) {
    // The summary leaves its member only when the timer fires, so until then
    // `presentRunController` can still cancel it.
    summaryPresentation_.startOnce(0, [this] { tabs_->present(std::exchange(runSummaryNavController_, nullptr)); });
  }
}

}  // namespace velora::app

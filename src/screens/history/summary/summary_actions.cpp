/*
 * Opens the screens for two actions on a run: a game is pushed on the summary's navigation stack,
 * while sign-in and calibration are presented over it.
 */
#include "screens/history/summary/summary_actions.h"

#include "model/records/person.h"
#include "platform/text.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/history/calibration/calibrate_run_controller.h"
#include "screens/history/summary/summary_links.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {

void playTagWithRun(ui::Screen& summary, std::shared_ptr<model::Workout> run) {
  SummaryTagScreens& tag = SummaryTagScreens::shared();
  if (!model::Person::currentUser()) {
    // The sign-in gets only the delegate and not the run. On a screen without a navigation stack,
    // a signed-in tap does nothing.
    summary.present(std::make_shared<CCLoginNavigationController>(tag.loginDelegate()));
  } else if (ui::NavigationStack* stack = summary.navigationStack()) {
    stack->push(tag.makeTagGameTypeController(std::move(run)));
  }
}

void calibrateRun(ui::Screen& summary, std::shared_ptr<model::Workout> run) {
  summary.present(std::make_shared<CalibrateRunController>(std::move(run)));
  analytics::trackPageName(u"summary>calibrate"_s);
}

}  // namespace velora::screens

/*
 * Builds the tab screens and moves the user between them by popping stacks, selecting tabs and
 * calling the Home screen. Most moves reach their target through `stackOf`, which finds a tab's
 * navigation stack inside `tabs_`, and `homeController` builds on it. Requests about syncing and
 * push settings are passed on to the `AccountKeeper`. The constructor fills `tabs_` before it
 * connects anything to the screens, and `dropScreens` undoes this at the end.
 */
#include "app/navigator.h"

#include "app/account_keeper.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/ruzuder_controller.h"
#include "screens/common/web/web_view_controller.h"
#include "screens/history/list/history_controller.h"
#include "screens/home/challenge_me_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/tour_controller.h"
#include "screens/home/workout_type_controller.h"
#include "screens/home/workouts_controller.h"
#include "screens/settings/settings_controller.h"
#include "screens/tag/entry/tag_how_to_controller.h"
#include "services/remote/device_abilities.h"
#include "ui/dialogs/alert.h"

namespace velora::app {
namespace {

using platform::localized;

ui::ScreenPtr makeHomeTab() {
  return std::make_shared<ui::NavigationStack>(std::make_shared<screens::HomeController>());
}

ui::ScreenPtr makeHistoryTab() {
  // This controller is itself the tab's screen, so it has to be a `NavigationStack` for the cast
  // in `stackOf` to hold.
  return std::make_shared<screens::RuzuderController>(std::make_shared<screens::HistoryController>());
}

ui::ScreenPtr makeSettingsTab() {
  return std::make_shared<ui::NavigationStack>(std::make_shared<screens::SettingsController>());
}

}  // namespace

Navigator::Navigator(AccountKeeper& account) : account_(account) {
  // The order here must match `TabIndex`: Home 0, History 1, Settings 2. `stackOf`, `popHome` and
  // the badge address the tabs by that number.
  tabs_ = std::make_shared<ui::TabScreen>(std::vector<ui::Tab>{
      {makeHomeTab(), localized(u"Home"_s), ui::Image::named(u"tab_home"_s)},
      {makeHistoryTab(), localized(u"History"_s), ui::Image::named(u"tab_history"_s)},
      {makeSettingsTab(), localized(u"Settings"_s), ui::Image::named(u"tab_settings"_s)},
  });
  // Both accessors look into `tabs_`, so the tabs must exist by now.
  homeController().setLoginDelegate(&settingsController());
  sync::RunSynchronizer::sharedSynchronizer().forwardLoggedInWithUser = settingsController().lifetime().guard(
      [this](const platform::Value& user) { settingsController().loggedInWithUser(user); });
  syncObservations_.add(sync::kVLNotificationSyncUpdatedWorkout, [this] { updateBadges(); });
}

void Navigator::dropScreens() {
  // The observations go first, since their handler calls `updateBadges`, which needs `tabs_`. Each
  // timer is stopped before the screen that it would present is let go.
  syncObservations_.removeAll();
  runPresentation_.stop();
  runController_.reset();
  summaryPresentation_.stop();
  runSummaryNavController_.reset();
  unsavedRun_.reset();
  tabs_.reset();
}

screens::CCLoginNavigationControllerDelegate& Navigator::settingsController() {
  // The cast is unchecked, so the root of this stack must stay the `SettingsController` that
  // `makeSettingsTab` put there.
  return static_cast<screens::SettingsController&>(stackOf(Settings).rootScreen());
}

void Navigator::clearHomeStack() {
  stackOf(Home).popToRoot(false);
  stackOf(Home).setNavigationBarHidden(true);
}

void Navigator::popHome() {
  clearHomeStack();
  tabs_->setSelectedIndex(Home);
}

void Navigator::clearHistoryStack() {
  stackOf(History).popToRoot(false);
}

void Navigator::popChallengeMe() {
  // When Challenge Me is not on the stack, Home stays as it is. The selected tab does not change
  // in either case.
  if (stackOf(Home).find<screens::ChallengeMeController>()) {
    clearHomeStack();
  }
}

void Navigator::challengeMeFromReminder() {
  popHome();
  homeController().challengeMeFromReminder();
}

void Navigator::goToNewRun() {
  popHome();
  homeController().pushNewRun(false);
}

bool Navigator::openChallengeWithID(qint64 challengeID) {
  if (inRun()) {
    ui::showAlert({localized(u"Run in progress"_s),
                   localized(u"Please end your current workout to view this challenge."_s), localized(u"Dismiss"_s)});
    // False tells the caller that the challenge was not opened; the user has already been told
    // why.
    return false;
  }
  homeController().displayTagGameWithChallengeID(challengeID);
  return true;
}

void Navigator::presentVeloraWeb() {
  if (remote::hasConnectivity()) {
    tabs_->present(std::make_shared<screens::WebViewController>());
  } else {
    ui::showAlert({localized(u"Not Connected"_s),
                   localized(u"You must be connected to the Internet to complete your last request."_s),
                   localized(u"OK"_s)});
  }
}

void Navigator::updateBadges() {
  using model::Workout;
  const size_t unsynced =
      Workout::countWhere([](const Workout& run) { return run.serviceID == Workout::kNotUploaded; });
  // The badge is a bare number, which a screen reader hears with what it counts.
  const QString spoken = platform::stringWithFormat(
      localized(unsynced == 1 ? u"%d run not synced"_s : u"%d runs not synced"_s), static_cast<int>(unsynced));
  // An empty text stands for no badge. In English, 1 unsynced run gives "1" and "1 run not
  // synced", and 3 give "3" and "3 runs not synced".
  tabs_->setBadge(History, unsynced > 0 ? QString::number(unsynced) : QString(), spoken);
}

void Navigator::syncRunsFromServer() {
  account_.syncRunsFromServer();
}

void Navigator::sendPushSettings() {
  account_.sendPushSettings();
}

void Navigator::deleteAllTagData() {
  model::deleteAllTagData();
}

ui::ScreenPtr Navigator::makeWorkoutsController(std::shared_ptr<model::Challenge> challenge) {
  auto setup = std::make_shared<screens::WorkoutsController>();
  // Null is allowed and leaves the setup screen without a challenge.
  if (challenge) {
    setup->passChallenge(std::move(challenge));
  }
  return setup;
}

bool Navigator::isWorkoutsController(const ui::Screen& screen) const {
  return dynamic_cast<const screens::WorkoutsController*>(&screen) != nullptr;
}

ui::ScreenPtr Navigator::makeWorkoutTypeController() {
  return std::make_shared<screens::WorkoutTypeController>();
}

ui::ScreenPtr Navigator::makeTourController() {
  return std::make_shared<screens::TourController>();
}

ui::ScreenPtr Navigator::makeTagHowToController() {
  return std::make_shared<screens::TagHowToController>();
}

screens::HomeController& Navigator::homeController() const {
  return static_cast<screens::HomeController&>(stackOf(Home).rootScreen());
}

ui::NavigationStack& Navigator::stackOf(TabIndex tab) const {
  // Needs `tabs_`, so call it only after the constructor has made the tabs and before
  // `dropScreens`.
  return static_cast<ui::NavigationStack&>(*tabs_->tab(tab).screen);
}

}  // namespace velora::app

/*
 * Builds the three Tag screens that a run's summary can open and hands out the settings controller
 * as the login delegate. Each factory makes a new controller on every call and moves the shared
 * pointer it was given into the constructor.
 */
#include "app/summary_tag_routes.h"

#include "screens/routes.h"
#include "screens/tag/games/pick_game_controllers.h"
#include "screens/tag/games/tag_whos_invited_controller.h"
#include "screens/tag/setup/tag_game_type_controller.h"

namespace velora::app {

ui::ScreenPtr SummaryTagRoutes::makeTagGameTypeController(std::shared_ptr<model::Workout> run) {
  return std::make_shared<screens::TagGameTypeController>(std::move(run));
}

ui::ScreenPtr SummaryTagRoutes::makeTagPickGameController(std::shared_ptr<model::Workout> run) {
  return std::make_shared<screens::TagPickGameController>(std::move(run));
}

ui::ScreenPtr SummaryTagRoutes::makeTagWhosInvitedController(std::shared_ptr<model::Challenge> game) {
  return std::make_shared<screens::TagWhosInvitedController>(std::move(game));
}

// The pointer is to the controller reached through the shared Routes, so the caller must not
// delete it.
screens::CCLoginNavigationControllerDelegate* SummaryTagRoutes::loginDelegate() {
  return &screens::Routes::shared().settingsController();
}

}  // namespace velora::app

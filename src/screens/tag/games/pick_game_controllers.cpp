/*
 * Offers two lists of games that lead to the same detail screen, shown there with a cancel button.
 * They differ in the games they ask for, in when they ask, and in whether a run goes along: one
 * passes null, the other the finished run it was made with.
 */
#include "screens/tag/games/pick_game_controllers.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/tag/games/tag_single_challenge_view_controller.h"

namespace velora::screens {
namespace {

using platform::localized;

ui::ScreenPtr makeOffer(const GameRef& game, model::Ref<model::Workout> run) {
  const auto screen = std::make_shared<TagSingleChallengeViewController>(game);
  screen->setWorkout(std::move(run));
  screen->showCancelButton();
  return screen;
}

}  // namespace

TagActiveGamesController::TagActiveGamesController() : TagGameListController(localized(u"Pick a game"_s)) {}

// Asks again at every appearance, so the list is up to date after the player returns from a game.
void TagActiveGamesController::viewWillAppear(bool /*animated*/) {
  showGames(localized(u"Games"_s), model::Challenge::activeChallengeNotRan());
}

void TagActiveGamesController::didSelectGame(const GameRef& game) {
  push(makeOffer(game, nullptr));
}

TagPickGameController::TagPickGameController(model::Ref<model::Workout> summaryWorkout)
    : TagGameListController(localized(u"Pick a game"_s)), summaryWorkout_(std::move(summaryWorkout)) {}

void TagPickGameController::viewDidLoad() {
  TagGameListController::viewDidLoad();
  // The run is dereferenced here, so the controller must not be made with null. The list is filled
  // once, when the view loads.
  showGames(localized(u"Games"_s), model::Challenge::getValidChallengesForWorkout(*summaryWorkout_));
}

void TagPickGameController::didSelectGame(const GameRef& game) {
  push(makeOffer(game, summaryWorkout_));
}

}  // namespace velora::screens

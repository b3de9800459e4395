/*
 * Shows the scoreboard above the list of active games, with a strip of buttons below. Its contents
 * are read from the stored games in updateView, which runs each time the screen appears and
 * whenever one of two notifications comes. A refresh therefore only sends a request: its result
 * reaches the list through a notification and not through a return value. Taps lead to the screen
 * that suits the game, and the buttons to finished games, the introduction or the setup of a new
 * game.
 */
#include "screens/tag/games/tag_manager_controller.h"

#include "platform/localization.h"
#include "platform/log.h"
#include "platform/text.h"
#include "screens/tag/entry/tag_how_to_controller.h"
#include "screens/tag/games/tag_finished_games_controller.h"
#include "screens/tag/games/tag_leaderboard_view.h"
#include "screens/tag/games/tag_single_challenge_view_controller.h"
#include "screens/tag/games/tag_whos_invited_controller.h"
#include "screens/tag/setup/tag_game_type_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/tag/tag_trash_cache.h"
#include "ui/controls/button.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using model::Challenge;
using platform::localized;

// Taken off the table's height and given to the strip, so that the two do not overlap.
constexpr double kButtonStripHeight = 58;

}  // namespace

ui::ScreenPtr makeScreenForGame(const GameRef& game) {
  // Asked at the moment of opening, so the same game leads to another screen once the user has
  // run.
  if (game->currentUserHasRun()) {
    return std::make_shared<TagWhosInvitedController>(game);
  }
  return std::make_shared<TagSingleChallengeViewController>(game);
}

TagManagerController::TagManagerController() : TagGameListController(localized(u"Play Tag"_s)) {}

void TagManagerController::viewDidLoad() {
  TagGameListController::viewDidLoad();
  tableView().setFrame(view().bounds().adjusted(0, 0, 0, -kButtonStripHeight));
  // The scoreboard and the buttons must exist before the notifications are observed, because
  // updateView uses them unchecked.
  leaderboardView_ = new TagLeaderboardView;
  tableView().setHeaderView(leaderboardView_);
  layOutButtons();
  observations_.add(tag::kDidGetMultipleChallenges, [this] { updateView(); });
  observations_.add(tag::kTrashCacheDidUpdate, [this] { updateView(); });
}

void TagManagerController::layOutButtons() {
  ui::View* strip = view().add({0, view().height() - kButtonStripHeight, theme::kScreenWidth, kButtonStripHeight});
  // The free space above the strip takes up changes of height, which keeps the buttons at the
  // bottom.
  strip->setAutoresizing(ui::Flexible::Top);
  const auto addButton = [strip](const QString& name, double left, const QString& title, ui::ButtonStyle style,
                                 std::function<void()> action) {
    // The title is translated here, so callers pass the untranslated key.
    auto* button =
        strip->add<ui::Button>({left, 7, 147, theme::kTouchSize}, localized(title), style, std::move(action));
    button->setObjectName(name);
    button->setFont(theme::boldFont(15));
    return button;
  };
  finishedGamesButton_ = addButton(u"finishedGamesButton"_s, 9, u"Finished Games"_s, ui::ButtonStyle::Normal,
                                   [this] { push(std::make_shared<TagFinishedGamesController>()); });
  // This button has the same place as the one for finished games. updateFooterButtons keeps
  // exactly one of them visible.
  instructionButton_ = addButton(u"instructionButton"_s, 9, u"Velora Tag Introduction"_s, ui::ButtonStyle::Normal,
                                 [this] { present(std::make_shared<TagHowToController>()); });
  addButton(u"startGameButton"_s, 164, u"Start a New Game"_s, ui::ButtonStyle::Primary,
            [this] { push(std::make_shared<TagGameTypeController>()); });
}

void TagManagerController::viewWillAppear(bool animated) {
  navigationStack()->setNavigationBarHidden(false, animated);
  updateView();
  analytics::trackPageName(u"tag>manager"_s);
}

void TagManagerController::updateView() {
  const model::Refs<Challenge> games = Challenge::getAllActiveChallenges();
  // The score is counted even if no game is active, since a game that has just ended leaves the
  // list and enters the score.
  leaderboardView_->updateScore();
  if (games.empty()) {
    // No section at all, so that an empty list does not show a "Games (0)" heading.
    setSections({});
  } else {
    showGames(platform::stringWithFormat(localized(u"Games (%d)"_s), static_cast<int>(games.size())), games);
  }
  updateFooterButtons();
}

void TagManagerController::updateFooterButtons() {
  // A newcomer without finished games is offered the introduction in place of an empty list.
  const bool hasFinishedGames = !Challenge::getAllFinishedChallengesThatUserParticipatedInOrHasItUser().empty();
  finishedGamesButton_->setVisible(hasFinishedGames);
  instructionButton_->setVisible(!hasFinishedGames);
}

void TagManagerController::pushSingleChallenge(const GameRef& game) {
  // Opens the invitation whether or not the user has run, unlike a tap in the list, which goes
  // through makeScreenForGame.
  push(std::make_shared<TagSingleChallengeViewController>(game));
}

void TagManagerController::refreshChallengesAfter(double delaySec) {
  refreshDelay_.startOnce(delaySec, [this] { refreshChallenges(); });
}

void TagManagerController::refreshChallenges() {
  platform::logInfo(u"refreshChallenges"_s);
  // Without a current user there is nobody to ask for, and the call does nothing.
  if (const auto user = model::Person::currentUser()) {
    tag::ChallengeRequest::sharedChallengeRequest().pullAllChallengesForUser(*user, *this);
  }
}

}  // namespace velora::screens

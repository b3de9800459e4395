/*
 * Decides which screens lead from Home to a tag game or the list of games, depending on whether
 * somebody is signed in. A stored game opens at once, while another is requested and continues in
 * the delegate methods when the reply comes. Navigation here rebuilds the stack with Home at its
 * root, except that the list is pushed for a signed-in runner.
 */
#include "screens/home/tag_game_opener.h"

#include "screens/routes.h"
#include "screens/tag/entry/tag_check_invites_controller.h"
#include "screens/tag/games/tag_game_screen.h"
#include "screens/tag/games/tag_manager_controller.h"
#include "screens/tag/setup/tag_game_type_controller.h"
#include "services/sync/session.h"
#include "ui/shell/navigation_stack.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {
namespace {

using model::Challenge;
using InviteAction = TagCheckInvitesController::InviteAction;

void dismissModalScreens(bool animated) {
  if (ui::TabScreen& tabs = Routes::shared().tabBarController(); tabs.presentedScreen()) {
    tabs.dismiss(animated);
  }
}

}  // namespace

void TagGameOpener::openGameList() {
  if (sync::VLSession::session().loggedIn()) {
    home_.navigationStack()->push(std::make_shared<TagManagerController>());
  } else {
    presentEntryScreen();
  }
}

void TagGameOpener::openGame(qint64 challengeID) {
  const QString id = QString::number(challengeID);
  if (!sync::VLSession::session().loggedIn()) {
    dismissModalScreens(false);
    // The ID is not passed on: from the entry screen the way leads to the list or to a new game.
    presentEntryScreen();
  } else if (Challenge::challengeExistsWithID(id)) {
    showChallenge(Challenge::getChallengeForID(id));
  } else {
    tag::ChallengeRequest::sharedChallengeRequest().queryForSingleChallenge(id, *this);
  }
}

void TagGameOpener::presentEntryScreen() {
  home_.present(std::make_shared<TagCheckInvitesController>(lifetime().guard([this](InviteAction action) {
    if (action == InviteAction::None) {
      return;
    }
    const auto list = std::make_shared<TagManagerController>();
    // The list goes beneath the game type screen, so going back from a new game's set-up leads to
    // the list and then to Home.
    std::vector<ui::ScreenPtr> screens{home_.shared_from_this(), list};
    if (action == InviteAction::StartNewGame) {
      screens.push_back(std::make_shared<TagGameTypeController>());
    }
    Routes::shared().popHome();
    home_.navigationStack()->setScreens(std::move(screens), true);
    // `list` is held separately because `screens` has been moved from by now.
    list->refreshChallenges();
  })));
}

void TagGameOpener::showChallenge(const GameRef& game) {
  dismissModalScreens(true);
  Routes::shared().popHome();
  // Replaces whatever was stacked above Home, so going back from the game leads straight there.
  home_.navigationStack()->setScreens({home_.shared_from_this(), makeScreenForGame(game)}, true);
}

void TagGameOpener::didGetSingleChallenge(const GameRef& game) {
  // A run that began while the game was on its way must not be closed for it.
  if (Routes::shared().inRun()) {
    return;
  }
  // A fetched game that the runner ignores or takes no part in is reported as not found. A stored
  // game is shown without this check.
  if (game->ignoredState() || !game->currentUserParticipant()) {
    showChallengeNotFound();
  } else {
    showChallenge(game);
  }
}

void TagGameOpener::challengeNotFound() {
  showChallengeNotFound();
}

}  // namespace velora::screens

#pragma once

#include "platform/timer.h"
#include "screens/tag/games/tag_game_list_controller.h"
#include "services/tag/challenge_request.h"

namespace velora::ui {
class Button;
}

namespace velora::screens {

class TagLeaderboardView;

/// The results of a game that the user has run in, and otherwise the invitation to it.
ui::ScreenPtr makeScreenForGame(const GameRef& game);

/// The home of Tag: the scoreboard, the active games, and the ways to the finished ones and to a new one.
class TagManagerController : public TagGameListController, private tag::ChallengeRequestDelegate {
public:
  TagManagerController();

  void pushSingleChallenge(const GameRef& game);
  /// Asks the service for the user's games; the list follows when they come.
  void refreshChallenges();
  void refreshChallengesAfter(double delaySec);

  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;
  void didSelectGame(const GameRef& game) override { push(makeScreenForGame(game)); }

private:
  void layOutButtons();
  void updateView();
  void updateFooterButtons();

  TagLeaderboardView* leaderboardView_ = nullptr;
  ui::Button* finishedGamesButton_ = nullptr;
  ui::Button* instructionButton_ = nullptr;
  platform::Observations observations_;
  platform::Timer refreshDelay_;
};

}  // namespace velora::screens

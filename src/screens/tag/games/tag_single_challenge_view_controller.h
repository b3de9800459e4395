#pragma once

#include "screens/tag/games/network_indicator.h"
#include "screens/tag/games/tag_game_info_header_controller.h"
#include "screens/tag/games/tag_game_screen.h"
#include "services/tag/challenge_request.h"

namespace velora::ui {
class Button;
}

namespace velora::screens {

/// A game that the player has not run for yet. It is accepted by running, or with a finished run.
class TagSingleChallengeViewController : public TagGameScreen, private tag::ChallengeRequestDelegate {
public:
  explicit TagSingleChallengeViewController(GameRef game);

  /// Offers this finished run for the game. Call it before the screen is shown.
  void setWorkout(model::Ref<model::Workout> run) { workout_ = std::move(run); }
  /// Puts "Cancel" in place of the back button.
  void showCancelButton();

  QString stringForValue(const platform::Value& value) const override;
  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void showGame();
  QString acceptTitle() const;
  void accept();
  void cancelGame();

  void didGetSingleChallenge(const GameRef& game) override;
  void challengeNotFound() override;
  void challengeRequestDidFail(const net::HTTPError& /*error*/) override { loading_.setOn(false); }

  model::Ref<model::Workout> workout_;
  std::optional<TagGameInfoHeaderController> infoHeaderViewController_;
  ui::Button* acceptGameButton_ = nullptr;
  NetworkIndicator loading_;
};

}  // namespace velora::screens

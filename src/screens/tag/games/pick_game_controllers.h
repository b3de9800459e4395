#pragma once

#include "screens/tag/games/tag_game_list_controller.h"

namespace velora::screens {

/// The games that wait for the player's run, to choose one for the next.
class TagActiveGamesController : public TagGameListController {
public:
  TagActiveGamesController();

  void viewWillAppear(bool animated) override;

protected:
  void didSelectGame(const GameRef& game) override;
};

/// The games for which a finished run may count.
class TagPickGameController : public TagGameListController {
public:
  explicit TagPickGameController(model::Ref<model::Workout> summaryWorkout);

protected:
  void viewDidLoad() override;
  void didSelectGame(const GameRef& game) override;

private:
  model::Ref<model::Workout> summaryWorkout_;
};

}  // namespace velora::screens

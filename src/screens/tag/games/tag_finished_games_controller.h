#pragma once

#include "screens/tag/games/tag_game_list_controller.h"

namespace velora::screens {

/// The games that are over, with who was IT in each and when it ended.
class TagFinishedGamesController : public TagGameListController {
public:
  TagFinishedGamesController();

  void viewWillAppear(bool animated) override;

protected:
  void viewDidLoad() override;
  /// Its rows cannot be deleted, so they need no room kept for the delete controls.
  VLCellView* makeCell(const QString& reuseIdentifier) override;
  void addDetails(VLCellView& cell, const model::Challenge& game) override;
  void didSelectGame(const GameRef& game) override;
};

}  // namespace velora::screens

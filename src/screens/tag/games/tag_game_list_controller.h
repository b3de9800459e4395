#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/tag/games/game_display.h"

namespace velora::screens {

/// A list of games, each with its type, its owner and a line of details.
class TagGameListController : public ArrayTableController {
public:
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;

protected:
  using ArrayTableController::ArrayTableController;

  void showGames(const QString& title, const model::Refs<model::Challenge>& games);
  virtual void didSelectGame(const GameRef& game) = 0;
  /// By default the time left, the players and the comments, and a check mark once the user has run.
  virtual void addDetails(VLCellView& cell, const model::Challenge& game);

  VLCellView* makeCell(const QString& reuseIdentifier) override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

  /// Where the line of details begins.
  static constexpr QPointF kDetailsOrigin{62, 51};
};

}  // namespace velora::screens

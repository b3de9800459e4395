#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/tag/games/game_display.h"

namespace velora::ui {
class SegmentedControl;
}

namespace velora::screens {

class TagTrashTalkViewController;

void showChallengeNotFound();

/// A screen of one game: a table, and behind a second segment the game's comments.
class TagGameScreen : public ArrayTableController {
public:
  const GameRef& challenge() const { return challenge_; }
  /// Shows the comments with the keyboard in their field.
  void trashScreenButtonPressed();

  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  explicit TagGameScreen(GameRef game, const QString& title = {});

  void viewDidLoad() override;
  /// Puts the segments into the navigation bar, and the number of unread comments into the second.
  void addTitleSegment();
  void removeTitleSegment();
  /// Brings the comments' field and greeting up to date with a game that has been read anew.
  void refreshComments();
  /// Says that the service no longer has the game, and goes back.
  void leaveMissingGame();

private:
  void segmentedControlChanged(int index);

  GameRef challenge_;
  std::shared_ptr<TagTrashTalkViewController> trashTalkController_;
  ui::SegmentedControl* segmentedControl_ = nullptr;
};

}  // namespace velora::screens

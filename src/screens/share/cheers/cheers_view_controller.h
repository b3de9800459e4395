/*
 * Declares a screen that is also its own table's delegate. The list, the praise and the views are
 * set up in viewDidLoad, and the table methods then read from them.
 */
#pragma once

#include "model/records/workout.h"
#include "platform/notification_center.h"
#include "platform/timer.h"
#include "ui/shell/screen.h"
#include "ui/table/table_delegate.h"

namespace velora::ui {
class Button;
}

namespace velora::voice {
class VLPraise;
}

namespace velora::screens {

/// The cheers that a run has had, newest first, under the congratulation that it earned.
class CheersViewController : public ui::Screen, public ui::TableDelegate {
public:
  explicit CheersViewController(model::Ref<model::Workout> workout);
  ~CheersViewController() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfRows(ui::TableView& table, int section) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;

private:
  /// Answers where the header ends.
  double layOutHeader();
  void downloadPictures();
  void praisePlayButtonPressed();
  void praisePauseButtonPressed();
  void showPlaying(bool playing);

  model::Ref<model::Workout> workout_;
  // The row number is the index into this list, so its order must stay fixed while the table shows
  // it.
  std::vector<model::Ref<model::SocialCheer>> sortedCheers_;
  // Heights by row number, filled when a row is first asked for.
  std::map<int, double> rowHeightsCache_;
  // Null when the workout has no praise type.
  std::unique_ptr<voice::VLPraise> praise_;
  // This and the two buttons are null until viewDidLoad creates them in the view tree.
  ui::TableView* tableView_ = nullptr;
  ui::Button* praisePlayButton_ = nullptr;
  ui::Button* praisePauseButton_ = nullptr;
  platform::Observations observations_;
  platform::Timer reload_;
};

}  // namespace velora::screens

#pragma once

#include "model/records/workout.h"
#include "model/store/live_query.h"
#include "screens/history/list/history_list_controller.h"

namespace velora::screens {

/// The other history list: a section to each run or record, under a header that stays in sight. While it shows, it
/// follows every change of the store, whoever makes it.
class HistoryViewController : public HistoryListController {
public:
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  int numberOfSections(ui::TableView& table) override;
  int numberOfRows(ui::TableView& table, int section) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  std::optional<double> heightForHeader(ui::TableView& table, int section) override;
  std::unique_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
  bool canDeleteRow(ui::TableView& table, ui::IndexPath path) override;
  void commitDeletion(ui::TableView& table, ui::IndexPath path) override;

protected:
  void reloadRows() override;

private:
  /// Made on first use, and dropped when the screen goes.
  model::LiveQuery<model::Workout>& fetchedResults();
  void resultsDidChange(const model::ResultChanges& changes);
  void applyToTable(const model::ResultChanges& changes);

  std::optional<model::LiveQuery<model::Workout>> fetchedResults_;
  std::vector<PersonalRecord> records_;
};

}  // namespace velora::screens

#pragma once

#include "screens/history/list/history_list_controller.h"
#include "screens/history/list/history_table_view_cell.h"

namespace velora::screens {

/// The root of the History tab. Each run or record is two rows, a header and a body, so that they scroll away together.
/// It reads the store when it appears and when a sync has changed it.
class HistoryController : public HistoryListController {
public:
  /// Has the list forget its runs and read them anew, for those who remove runs behind its back.
  static void clearCache();

  /// The grid of this list: nothing for no icon, the one for one; else the first four, padded with empty names to
  /// four, and the first swapped with the last.
  static QStringList tagIconsForWorkout(const model::Workout& run);
  /// Entry 2r + c of the grid in row r and column c of an icon area of this size; a single icon on its own.
  static std::vector<HistoryTableViewCell::PlacedIcon> placeTagIcons(const QStringList& entries, const QSizeF& area);

  void viewDidAppear(bool animated) override;

  int numberOfRows(ui::TableView& table, int section) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
  bool canDeleteRow(ui::TableView& table, ui::IndexPath path) override;
  void commitDeletion(ui::TableView& table, ui::IndexPath path) override;

protected:
  void viewDidLoad() override;
  void reloadRows() override;
  void workoutWasDeleted(const Run& run) override;

private:
  /// Fills a header or a body.
  template <typename Row>
  void configure(Row& row, ui::IndexPath path) const;
  void withdrawChallengeIfEmpty() const;

  std::vector<Run> workouts_;
  std::vector<PersonalRecord> records_;
  platform::Observations observations_;
};

}  // namespace velora::screens

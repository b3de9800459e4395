/*
 * Declares a table screen for one run that is also the delegate of the cell in which its tags are
 * edited. The overrides that take a DDRow deal with a row by its description, while those that
 * take an index path deal with it by position. The run is shared, so it lives at least as long as
 * the screen.
 */
#pragma once

#include "screens/common/table/array_table_controller.h"
#include "screens/history/summary/run_route.h"
#include "screens/history/summary/summary_rows.h"
#include "screens/history/tagging/run_summary_table_view_cell.h"

namespace velora::screens {

/// A second design of the summary, with a small map under the figures and the tags edited in place. It says nothing.
/// Leaving it saves and uploads what has changed.
class RunSummaryViewController : public ArrayTableController, public RunSummeryTableViewCellDelegate {
public:
  explicit RunSummaryViewController(std::shared_ptr<model::Workout> workout);

  ui::TableCell* cellForRow(ui::TableView& table, ui::IndexPath path) override;
  double heightForRow(ui::TableView& table, ui::IndexPath path) override;
  std::optional<double> heightForFooter(ui::TableView& table, int section) override;
  std::unique_ptr<ui::View> viewForFooter(ui::TableView& table, int section) override;
  bool shouldSelectRow(ui::TableView& table, ui::IndexPath path) override;

  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;
  void configureCell(VLCellView& cell, const DDRow& row) override;
  void didSelect(const DDRow& row) override;

private:
  void tableViewCellDidBeginEditing(RunSummaryTableViewCell& cell) override;
  void tableViewCellDidEndEditing(RunSummaryTableViewCell& cell) override;
  void tableViewCellWillChangeHeightTo(RunSummaryTableViewCell& cell, double height) override;

  void setupHeader();
  void setupRows();
  bool isRow(ui::IndexPath path, GroupedSummaryRow row) const;
  void showMiniMap();
  void mapButtonTapped();
  void syncIfNeeded();

  std::shared_ptr<model::Workout> workout_;
  RunRoute route_;
  RoutePoints pointsArray_;
  ui::Button* mapButton_ = nullptr;
  // A QPointer becomes null by itself when the cell is destroyed, so test it before each use.
  QPointer<RunSummaryTableViewCell> tagCell_;
  // Starts from the height the cell class declares, so there is a usable value before a cell
  // reports a change.
  double cellHeight_ = RunSummaryTableViewCell::kHeight;
};

}  // namespace velora::screens

#pragma once

#include "screens/common/table/array_table_controller.h"

namespace velora::screens {

/// A choice of one of the rows' values, stored under `userDefaultsKey`. A tap marks and stores the row, then pushes its
/// screen or, if it has none, leaves; `didSelect` is not called.
class SelectionTableController : public ArrayTableController {
public:
  using ArrayTableController::ArrayTableController;

  /// None, and null, when the chosen value is not among the rows.
  std::optional<ui::IndexPath> selectionIndexPath() const;
  platform::Value selectionValue() const;
  /// Both move the mark and store nothing.
  void setSelectionValue(const platform::Value& value);
  void setSelectionIndexPath(std::optional<ui::IndexPath> path);

  /// Back to the run set-up screen if that is on the stack, or else one level.
  virtual void exitToRelevantController();
  void pickerDone() override { exitToRelevantController(); }

  void viewWillAppear(bool animated) override;
  void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
  void configureCellAtIndexPath(VLCellView& cell, const DDRow& row, ui::IndexPath path) override;

private:
  void showMark(VLCellView& cell, ui::IndexPath path) const;
  void moveMark(std::optional<ui::IndexPath> from);

  platform::Value chosen_;
  /// Tells rows of equal value apart.
  std::optional<ui::IndexPath> chosenPath_;
};

}  // namespace velora::screens

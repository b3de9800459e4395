/*
 * Keeps one row of a table marked as the chosen one and stores its value on a tap. The choice is
 * held as a value plus, after a tap, a path; the marks are worked out from these whenever a cell
 * is filled or the choice moves. On each appearance the choice is read again from the settings.
 */
#include "screens/common/table/selection_table_controller.h"

#include "screens/routes.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {

using ui::IndexPath;

std::optional<IndexPath> SelectionTableController::selectionIndexPath() const {
  // The path counts only while its row still holds the chosen value. If rows 1 and 3 both hold 5
  // and row 1 was tapped, this keeps the mark on 1, where a search by value would give 3.
  if (const DDRow* row = chosenPath_ ? rowAtIndexPath(*chosenPath_) : nullptr; row && row->value == chosen_) {
    return chosenPath_;
  }
  // A null choice is not searched for, since it would match rows that carry no value.
  return chosen_.isNull() ? std::nullopt : indexPathForValue(chosen_);
}

platform::Value SelectionTableController::selectionValue() const {
  return selectionIndexPath() ? chosen_ : platform::Value();
}

void SelectionTableController::setSelectionValue(const platform::Value& value) {
  // Taken before the choice changes, or the old row could not be found to clear its mark.
  const std::optional<IndexPath> before = selectionIndexPath();
  chosen_ = value;
  chosenPath_.reset();
  moveMark(before);
}

void SelectionTableController::setSelectionIndexPath(std::optional<IndexPath> path) {
  const std::optional<IndexPath> before = selectionIndexPath();
  const DDRow* row = path ? rowAtIndexPath(*path) : nullptr;
  chosen_ = row ? row->value : platform::Value();
  chosenPath_ = path;
  moveMark(before);
}

void SelectionTableController::moveMark(std::optional<IndexPath> from) {
  // `showMark` compares with the new choice, so the old row loses its mark and the new one gains
  // it, and an unchanged row keeps it.
  for (const std::optional<IndexPath>& path : {from, selectionIndexPath()}) {
    if (VLCellView* cell = path ? cellAt(*path) : nullptr) {
      showMark(*cell, *path);
    }
  }
}

void SelectionTableController::showMark(VLCellView& cell, IndexPath path) const {
  const DDRow* row = rowAtIndexPath(path);
  if (!row || row->needsBool()) {
    return;
  }
  if (path == selectionIndexPath()) {
    cell.setMark(row->drillDownClass ? RowMark::CheckmarkAndChevron : RowMark::Checkmark);
  } else {
    cell.setMark(row->drillDownClass ? RowMark::Chevron : RowMark::None);
  }
}

void SelectionTableController::viewWillAppear(bool animated) {
  ArrayTableController::viewWillAppear(animated);
  // This drops the path, so among rows of equal value the mark goes to the last.
  setSelectionValue(storedValue());
  reloadData();
}

void SelectionTableController::configureCellAtIndexPath(VLCellView& cell, const DDRow& row, IndexPath path) {
  ArrayTableController::configureCellAtIndexPath(cell, row, path);
  // Must follow the base, which sets the mark without regard to the choice.
  showMark(cell, path);
}

void SelectionTableController::didSelectRow(ui::TableView& table, IndexPath path) {
  const DDRow* row = rowAtIndexPath(path);
  // A switch among the choices is not one of them.
  if (!row || row->needsBool()) {
    ArrayTableController::didSelectRow(table, path);
    return;
  }
  // Copied now, because `row` may no longer be valid once the setting is stored and other code has
  // reacted.
  const ScreenClass next = row->drillDownClass;
  setSelectionIndexPath(path);
  platform::UserDefaults::standard().set(userDefaultsKey(), chosen_);
  table.deselectRow(path);
  if (next) {
    push(next.make());
  } else {
    exitToRelevantController();
  }
}

void SelectionTableController::exitToRelevantController() {
  ui::NavigationStack* stack = navigationStack();
  if (!stack) {
    return;
  }
  const Routes* routes = Routes::sharedOrNull();
  for (const ui::ScreenPtr& screen : stack->screens()) {
    if (routes && routes->isWorkoutsController(*screen)) {
      stack->popTo(*screen);
      // Leaves the loop at once, as the stack being walked has just changed.
      return;
    }
  }
  stack->pop();
}

}  // namespace velora::screens

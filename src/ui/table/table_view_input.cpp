// Selection, edit mode and swipes: what a finger and the keys do to the rows of a table.

#include "ui/core/callback.h"
#include "ui/table/table_content.h"
#include "ui/table/table_view.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

// A finger that is going to scroll has moved by then, so rows do not flash at the start of each drag.
constexpr double kHighlightDelaySec = 0.08;

}  // namespace

void TableView::selectRow(IndexPath path) {
  if (!rectForRow(path).isNull()) {
    setSelection(path);
    showStates();
  }
}

void TableView::deselectRow(IndexPath path, bool animated) {
  if (selected_ != path) {
    return;
  }
  setSelection(std::nullopt);
  if (TableCell* cell = rows_->cellAt(path)) {
    cell->setHighlighted(false, animated);
  }
}

void TableView::setSelection(std::optional<IndexPath> path) {
  const std::optional<IndexPath> before = std::exchange(selected_, path);
  for (const std::optional<IndexPath>& changed : {before, path}) {
    if (TableCell* cell = changed && before != path ? rows_->cellAt(*changed) : nullptr) {
      cell->noteSelectionChange();
    }
  }
}

void TableView::setEditing(bool editing, bool animated) {
  editing_ = editing;
  deletionOffered_.reset();
  showStates(animated);
}

void TableView::setUpSwipe() {
  swipe_.wants = [this](Qt::Orientation axis) {
    return axis == Qt::Horizontal && !editing_ && pressed_ && canDelete(*pressed_);
  };
  swipe_.onBegin = [this](QPointF start) { offerDeletion(rowAt(start)); };
}

std::optional<IndexPath> TableView::rowAt(QPointF position) const {
  // Asking the views, not the measures, leaves out the rows beneath a pinned header.
  return pathOf(childAt(position.toPoint()));
}

bool TableView::canSelect(IndexPath path) {
  const TableCell* cell = rows_->cellAt(path);
  return allowsSelection_ && !editing_ && cell && cell->isEnabled() && isCurrent() &&
         delegate_->shouldSelectRow(*this, path);
}

bool TableView::canDelete(IndexPath path) {
  return isCurrent() && delegate_->canDeleteRow(*this, path);
}

void TableView::choose(IndexPath path) {
  const std::optional<IndexPath> before = selected_;
  setSelection(path);
  showStates();
  if (before && before != path) {
    delegate_->didDeselectRow(*this, *before);
  }
  if (delegate_ && rows_->geometry().contains(path)) {
    delegate_->didSelectRow(*this, path);
  }
}

void TableView::offerDeletion(std::optional<IndexPath> path) {
  deletionOffered_ = path;
  showStates(true);
}

void TableView::showState(TableCell& cell, IndexPath path) {
  const bool held = pressed_ == path && !highlightDelay_.isActive() && canSelect(path);
  if (const bool lit = held || selected_ == path; lit != cell.isHighlighted()) {
    cell.setHighlighted(lit, false);
  }
  CellEditing editing = CellEditing::None;
  if (editing_ && canDelete(path)) {
    editing = CellEditing::Deletable;
  } else if (editing_ && isCurrent() && delegate_->shouldIndentWhileEditing(*this, path)) {
    editing = CellEditing::Indented;
  }
  cell.setEditing(editing, deletionOffered_ == path);
  cell.onToggleDeletion_ = [this, &cell] {
    offerDeletion(deletionOffered_ == pathOf(&cell) ? std::nullopt : pathOf(&cell));
  };
  cell.onDelete_ = [this, &cell] {
    const std::optional<IndexPath> row = pathOf(&cell);
    offerDeletion(std::nullopt);
    if (row && canDelete(*row)) {
      delegate_->commitDeletion(*this, *row);
    }
  };
}

void TableView::showStates(bool animated) {
  const auto show = [this] {
    for (const auto& [path, cell] : std::map(rows_->cells())) {
      if (cell) {
        showState(*cell, path);
      }
    }
  };
  if (animated && isVisible()) {
    animate(*this, theme::kTransitionSec, show);
  } else {
    withoutAnimation(show);
  }
}

void TableView::cancelTouch() {
  highlightDelay_.stop();
  if (std::exchange(pressed_, std::nullopt)) {
    showStates();
  }
}

void TableView::mousePressEvent(QMouseEvent* event) {
  ScrollView::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (deletionOffered_) {
    // A touch anywhere else only withdraws the offer.
    offerDeletion(std::nullopt);
    event->accept();
    return;
  }
  pressed_ = rowAt(event->position());
  highlightDelay_.startOnce(kHighlightDelaySec, [this] { showStates(); });
  event->setAccepted(pressed_.has_value());
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) {
    event->ignore();
    return;
  }
  const IndexPath path = *pressed_;
  cancelTouch();
  if (rowAt(event->position()) == path && canSelect(path)) {
    choose(path);
  }
}

std::optional<IndexPath> TableView::focusedRow() const {
  const QWidget* focused = window()->focusWidget();
  return focused && isAncestorOf(focused) ? pathOf(focused) : std::nullopt;
}

bool TableView::moveFocus(int step) {
  const std::optional<IndexPath> current = focusedRow();
  if (!current) {
    return false;
  }
  // After a scroll the keys go on from what is in sight.
  const std::vector<IndexPath> visible = visibleRows();
  const bool inSight = std::ranges::count(visible, *current) > 0;
  const auto next = inSight || visible.empty() ? rows_->geometry().neighbour(current, step)
                    : step > 0                 ? visible.front()
                                               : visible.back();
  if (next) {
    offerDeletion(std::nullopt);
  }
  TableCell* cell = next ? focusableRowFrom(*next, step) : nullptr;
  if (cell) {
    cell->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return cell != nullptr;
}

bool TableView::revealFocusTarget(const QWidget& focused, const QWidget* target, bool next) {
  const std::optional<IndexPath> row = pathOf(&focused);
  if (!row || (target && pathOf(target) == row)) {
    return false;
  }
  // The next row may not be built yet, and Tab would pass it by for whatever follows the table.
  const std::optional<IndexPath> neighbour = rows_->geometry().neighbour(row, next ? 1 : -1);
  if (!neighbour) {
    return false;
  }
  focusableRowFrom(*neighbour, next ? 1 : -1);
  return true;
}

TableCell* TableView::focusableRowFrom(IndexPath path, int step) {
  // A row that only heads the next one, and opens the same, is no stop of its own.
  for (std::optional<IndexPath> row = path; row; row = rows_->geometry().neighbour(row, step)) {
    scrollToRow(*row);
    TableCell* cell = cellAt(*row);
    if (!cell || (cell->focusPolicy() & Qt::TabFocus)) {
      return cell;
    }
  }
  return nullptr;
}

bool TableView::revealFocusEntry(bool next) {
  // Tab comes in at the first row and Shift+Tab at the last, however far out of sight they are.
  const int sections = sectionCount();
  for (int step = 0; step < sections; ++step) {
    const int section = next ? step : sections - 1 - step;
    if (const int rows = rowCount(section); rows > 0) {
      const IndexPath end{section, next ? 0 : rows - 1};
      if (cellAt(end)) {
        return false;
      }
      scrollToRow(end);
      return true;
    }
  }
  return false;
}

std::function<QWidget*()> TableView::focusReturn(const QWidget& focused) {
  const std::optional<IndexPath> row = pathOf(&focused);
  if (!row) {
    return sectionFocusReturn(focused);
  }
  // The row's cell may since show another row, or none; the row itself may have gone.
  return [table = QPointer(this), row = *row]() -> QWidget* {
    if (!table || row.section >= table->sectionCount() || row.row >= table->rowCount(row.section)) {
      return nullptr;
    }
    table->scrollToRow(row);
    return table->cellAt(row);
  };
}

std::function<QWidget*()> TableView::sectionFocusReturn(const QWidget& focused) {
  const auto holding = rows_->sectionPartHolding(focused);
  if (!holding) {
    return {};
  }
  // A header or footer is made anew whenever the rows are, as a screen does each time it comes back: the control is
  // found again by its place among the controls of the new one.
  const TableContent::SectionPart part = holding->first;
  const qsizetype index = holding->second->findChildren<QWidget*>().indexOf(&focused);
  return [table = QPointer(this), part, index]() -> QWidget* {
    if (!table) {
      return nullptr;
    }
    table->refresh();
    const int section = part.first;
    if (!table->rows_->sectionViewAt(part) && section < table->sectionCount() && table->rowCount(section) > 0) {
      table->scrollToRow({section, part.second == SectionEdge::Header ? 0 : table->rowCount(section) - 1});
      table->refresh();
    }
    const View* const found = table->rows_->sectionViewAt(part);
    return found ? found->findChildren<QWidget*>().value(index) : nullptr;
  };
}

void TableView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool confirms = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  const std::optional<IndexPath> current = focusedRow();
  TableCell* cell = current ? cellAt(*current) : nullptr;
  // Past the first and the last row, and from the controls around the rows, the arrows go on as Tab does.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && moveFocus(key == Qt::Key_Down ? 1 : -1)) {
    return;
  }
  if (key == Qt::Key_Escape && deletionOffered_) {
    offerDeletion(std::nullopt);
  } else if (key == Qt::Key_Delete && cell && canDelete(*current)) {
    offerDeletion(current);
  } else if (confirms && cell && deletionOffered_ == current) {
    notify(cell->onDelete_);
  } else if (confirms && cell && canSelect(*current)) {
    choose(*current);
  } else {
    ScrollView::keyPressEvent(event);
  }
}

}  // namespace velora::ui

#include "ui/table/cell_pool.h"

namespace velora::ui {

void CellPool::add(TableCell* cell, IndexPath lastRow) {
  entries_.push_back({cell, lastRow});
}

TableCell* CellPool::take(const QString& reuseIdentifier, IndexPath row) {
  // A cell that is still on the screen is about to be wanted for its own row, so any hidden one goes before it.
  const auto rank = [&](const Entry& entry) {
    if (!entry.cell || reuseIdentifier.isEmpty() || entry.cell->reuseIdentifier() != reuseIdentifier) {
      return 0;
    }
    return entry.cell->isHidden() ? (entry.lastRow == row ? 3 : 2) : (entry.lastRow == row ? 4 : 1);
  };
  const auto best = std::ranges::max_element(entries_, {}, rank);
  if (best == entries_.end() || rank(*best) == 0) {
    return nullptr;
  }
  TableCell* cell = best->cell;
  const bool changesRow = best->lastRow != row;
  entries_.erase(best);
  if (changesRow) {
    // A touch, a text being edited and a fading highlight all belong to the row before.
    cell->hide();
    cell->setHighlighted(false, false);
  }
  cell->prepareForReuse();
  return cell;
}

void CellPool::remove(const TableCell* cell) {
  std::erase_if(entries_, [cell](const Entry& entry) { return entry.cell == cell; });
}

void CellPool::putAway() {
  // Hiding a cell can end a text's editing, and whoever hears of that may ask for cells.
  for (const Entry& entry : std::vector(entries_)) {
    if (entry.cell && entry.cell->reuseIdentifier().isEmpty()) {
      remove(entry.cell);
      entry.cell->discard();
    } else if (entry.cell && !entry.cell->isHidden()) {
      entry.cell->hide();
    }
  }
}

}  // namespace velora::ui

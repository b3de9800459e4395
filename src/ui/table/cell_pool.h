#pragma once

#include <vector>

#include <QPointer>

#include "ui/table/index_path.h"
#include "ui/table/table_cell.h"

namespace velora::ui {

/// The cells of a table that show no row just now.
class CellPool {
public:
  /// The cell stays on the screen until `putAway`, so one that is taken again at once keeps its focus and its touch.
  void add(TableCell* cell, IndexPath lastRow);
  /// Prefers the cell that last showed this row. Null when there is none of the kind.
  TableCell* take(const QString& reuseIdentifier, IndexPath row);
  void remove(const TableCell* cell);
  /// Hides the cells that are left, and discards those that cannot be reused.
  void putAway();

private:
  struct Entry {
    QPointer<TableCell> cell;
    IndexPath lastRow;
  };

  std::vector<Entry> entries_;
};

}  // namespace velora::ui

#pragma once

#include <optional>
#include <set>

#include "ui/table/index_path.h"

namespace velora::ui {

class TableGeometry;

/// One batch of changes to a table. Deletions and reloads name places as they were before the batch, insertions name
/// them as they are after it, so the order in which they are announced does not matter.
struct TableChanges {
  std::set<int> deletedSections;
  std::set<int> insertedSections;
  std::set<int> reloadedSections;
  std::set<IndexPath> deletedRows;
  std::set<IndexPath> insertedRows;
  std::set<IndexPath> reloadedRows;

  /// Where a section went; none if it was deleted.
  std::optional<int> sectionAfter(int section) const;
  /// Where a row went; none if it was deleted or its section was deleted or reloaded.
  std::optional<IndexPath> rowAfter(IndexPath path) const;

  /// Whether these changes, and no others, lead from the one table to the other.
  bool explain(const TableGeometry& before, const TableGeometry& after) const;
};

}  // namespace velora::ui

/*
 * Translates section and row numbers from before a batch of changes to after it, and checks a
 * batch against the measures on both sides. Deletions are taken off first, then insertions push
 * the rest down. Rows are treated section by section, with deleted rows looked up under the
 * section's old number and inserted rows under its new one.
 */
#include "ui/table/table_changes.h"

#include <algorithm>
#include <iterator>

#include "ui/table/table_geometry.h"

namespace velora::ui {
namespace {

std::set<int> rowsOfSection(const std::set<IndexPath>& paths, int section) {
  std::set<int> rows;
  for (auto path = paths.lower_bound({section, 0}); path != paths.end() && path->section == section; ++path) {
    rows.insert(path->row);
  }
  return rows;
}

// Insertions must be visited in ascending order, as each one moves the index that the next is
// compared with. Index 5 with 1 and 3 deleted falls to 3; insertions at 0 and 4 then raise it to 4
// and to 5.
std::optional<int> indexAfter(int index, const std::set<int>& deleted, const std::set<int>& inserted) {
  if (deleted.contains(index)) {
    return std::nullopt;
  }
  index -= static_cast<int>(std::distance(deleted.begin(), deleted.lower_bound(index)));
  for (const int insertion : inserted) {
    index += insertion <= index ? 1 : 0;
  }
  return index;
}

// Deletions must lie within the old count and insertions within the new one. Three rows less {0}
// plus {2, 3} make four, and 3 is still below 4.
bool addsUp(int before, const std::set<int>& deleted, const std::set<int>& inserted, int after) {
  const auto allBelow = [](const std::set<int>& indexes, int count) {
    return indexes.empty() || (*indexes.begin() >= 0 && *indexes.rbegin() < count);
  };
  return allBelow(deleted, before) && allBelow(inserted, after) &&
         before - std::ssize(deleted) + std::ssize(inserted) == after;
}

}  // namespace

std::optional<int> TableChanges::sectionAfter(int section) const {
  return indexAfter(section, deletedSections, insertedSections);
}

std::optional<IndexPath> TableChanges::rowAfter(IndexPath path) const {
  const std::optional<int> section = sectionAfter(path.section);
  if (!section || reloadedSections.contains(path.section)) {
    return std::nullopt;
  }
  const std::optional<int> row =
      indexAfter(path.row, rowsOfSection(deletedRows, path.section), rowsOfSection(insertedRows, *section));
  return row ? std::optional(IndexPath{*section, *row}) : std::nullopt;
}

bool TableChanges::explain(const TableGeometry& before, const TableGeometry& after) const {
  if (!addsUp(before.sectionCount(), deletedSections, insertedSections, after.sectionCount())) {
    return false;
  }
  // Deleted, reloaded and inserted sections may have any number of rows; the others must add up
  // row by row.
  for (int old = 0; old < before.sectionCount(); ++old) {
    const std::optional<int> section = sectionAfter(old);
    if (section && !reloadedSections.contains(old) &&
        !addsUp(before.rowCount(old), rowsOfSection(deletedRows, old), rowsOfSection(insertedRows, *section),
                after.rowCount(*section))) {
      return false;
    }
  }
  return true;
}

}  // namespace velora::ui

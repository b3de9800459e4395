/*
 * Stacks sections from top to bottom and finds them and their rows again by binary search.
 * `addSection` appends below `bottom_` and stores running edges rather than heights. Bands leave
 * out their bottom, so a point on a border belongs to what lies below it. The searches need edges
 * that never decrease, which is why negative heights count as 0.
 */
#include "ui/table/table_geometry.h"

#include <algorithm>

namespace velora::ui {

// From 0, a header of 20, two rows of 44 and a footer of 10 give the edges 20, 64 and 108 and a
// new bottom of 118.
void TableGeometry::addSection(int headerHeight, const std::vector<int>& rowHeights, int footerHeight) {
  Section section{.band = {.top = bottom_}};
  section.edges.reserve(rowHeights.size() + 1);
  section.edges.push_back(bottom_ + std::max(headerHeight, 0));
  for (const int height : rowHeights) {
    section.edges.push_back(section.edges.back() + std::max(height, 0));
  }
  bottom_ = section.edges.back() + std::max(footerHeight, 0);
  section.band.bottom = bottom_;
  sections_.push_back(std::move(section));
}

int TableGeometry::rowCount(int section) const {
  // There is one edge more than there are rows, even in an empty section.
  return section >= 0 && section < sectionCount() ? static_cast<int>(sections_[section].edges.size()) - 1 : 0;
}

Band TableGeometry::header(int section) const {
  return {sections_[section].band.top, sections_[section].edges.front()};
}

Band TableGeometry::row(IndexPath path) const {
  const std::vector<int>& edges = sections_[path.section].edges;
  return {edges[path.row], edges[path.row + 1]};
}

Band TableGeometry::footer(int section) const {
  return {sections_[section].edges.back(), sections_[section].band.bottom};
}

Band TableGeometry::pinnedHeader(int section, int visibleTop) const {
  const Band resting = header(section);
  // A header of 20 over rows that end at 108 stops at 88: with the visible top at 100 it lies from
  // 88 to 108. Rows have no negative height, so the upper limit cannot fall below the resting
  // place.
  const int top = std::clamp(visibleTop, resting.top, footer(section).top - resting.height());
  return {top, top + resting.height()};
}

std::vector<int> TableGeometry::sectionsIn(Band band) const {
  std::vector<int> found;
  // Finds the first section that ends below the band's top; one that ends exactly there is passed
  // over.
  auto section = std::ranges::upper_bound(sections_, band.top, {}, [](const Section& s) { return s.band.bottom; });
  for (; section != sections_.end() && section->band.top < band.bottom; ++section) {
    found.push_back(static_cast<int>(section - sections_.begin()));
  }
  return found;
}

std::vector<IndexPath> TableGeometry::rowsIn(Band band) const {
  std::vector<IndexPath> found;
  for (const int section : sectionsIn(band)) {
    const std::vector<int>& edges = sections_[section].edges;
    // With the edges 20, 64 and 108, a top of 64 gives row 1. A top of 10 lies in the header and
    // gives -1, raised to 0; one of 110 lies in the footer and gives 2, which ends the loop at
    // once.
    const int first = static_cast<int>(std::ranges::upper_bound(edges, band.top) - edges.begin()) - 1;
    for (int row = std::max(first, 0); row < rowCount(section) && edges[row] < band.bottom; ++row) {
      if (edges[row + 1] > edges[row]) {
        found.push_back({section, row});
      }
    }
  }
  return found;
}

std::optional<IndexPath> TableGeometry::rowAt(int y) const {
  const std::vector<IndexPath> rows = rowsIn({y, y + 1});
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

std::optional<IndexPath> TableGeometry::neighbour(std::optional<IndexPath> path, int step) const {
  // With no path the search starts just outside the table, so the loop steps into the first or
  // last section. Empty sections are passed over because no row in them is contained.
  IndexPath next = path.value_or(IndexPath{step > 0 ? -1 : sectionCount(), 0});
  next.row += step;
  while (!contains(next)) {
    next.section += step;
    if (next.section < 0 || next.section >= sectionCount()) {
      return std::nullopt;
    }
    next.row = step > 0 ? 0 : rowCount(next.section) - 1;
  }
  return next;
}

}  // namespace velora::ui

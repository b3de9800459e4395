#pragma once

#include <optional>
#include <vector>

#include "ui/table/index_path.h"

namespace velora::ui {

/// A stretch of a table's height, in points from the top of its content. `bottom` is not part of it.
struct Band {
  int top = 0;
  int bottom = 0;

  int height() const { return bottom - top; }
  bool overlaps(Band other) const { return top < other.bottom && other.top < bottom; }
  bool operator==(const Band&) const = default;
};

/// Where the headers, rows and footers of a table lie. Look-ups by position take logarithmic time.
class TableGeometry {
public:
  /// `top` leaves room above the first section.
  explicit TableGeometry(int top = 0) : bottom_(top) {}

  void addSection(int headerHeight, const std::vector<int>& rowHeights, int footerHeight);

  int bottom() const { return bottom_; }
  int sectionCount() const { return static_cast<int>(sections_.size()); }
  /// 0 for a section that does not exist.
  int rowCount(int section) const;
  bool contains(IndexPath path) const { return path.row >= 0 && path.row < rowCount(path.section); }

  /// These three need a section or row that exists.
  Band header(int section) const;
  Band row(IndexPath path) const;
  Band footer(int section) const;

  /// The header held at `visibleTop` until the end of its section pushes it away.
  Band pinnedHeader(int section, int visibleTop) const;

  std::vector<int> sectionsIn(Band band) const;
  /// Rows without height are left out.
  std::vector<IndexPath> rowsIn(Band band) const;
  std::optional<IndexPath> rowAt(int y) const;
  /// The row shown after (`step` 1) or before (-1) `path`; with no path, the first or the last of all.
  std::optional<IndexPath> neighbour(std::optional<IndexPath> path, int step) const;

private:
  struct Section {
    Band band;
    /// The top of each row, then the bottom of the last.
    std::vector<int> edges;
  };

  std::vector<Section> sections_;
  int bottom_;
};

}  // namespace velora::ui

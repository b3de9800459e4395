#pragma once

#include <map>

#include "ui/table/cell_pool.h"
#include "ui/table/section_title.h"
#include "ui/table/table_geometry.h"

namespace velora::ui {

class TableView;
struct TableChanges;

/// The measures of a table and the cells, headers and footers that are in sight. Only `TableView` uses it.
class TableContent {
public:
  using SectionPart = std::pair<int, SectionEdge>;

  explicit TableContent(TableView& table) : table_(table) {}

  const TableGeometry& geometry() const { return geometry_; }
  const std::map<IndexPath, QPointer<TableCell>>& cells() const { return cells_; }
  TableCell* cellAt(IndexPath path) const;
  /// The header or footer in sight that holds this view, and that header or footer.
  std::optional<std::pair<SectionPart, View*>> sectionPartHolding(const QWidget& descendant) const;
  View* sectionViewAt(SectionPart part) const;
  TableCell* dequeue(const QString& reuseIdentifier) { return pool_.take(reuseIdentifier, rowBeingBuilt_); }

  /// Asks the delegate for every count and height.
  TableGeometry measure(int top) const;
  /// Starts afresh: `fill` then builds everything anew.
  void reset(TableGeometry geometry);
  /// Keeps the views of what survives the changes, and moves them to their new places.
  void apply(const TableChanges& changes, TableGeometry geometry, bool animated);
  /// Builds what has come into sight and recycles what has left it.
  void fill(Band visible);

private:
  std::unique_ptr<View> makeSectionView(SectionPart part) const;
  int sectionPartHeight(SectionPart part) const;
  void fillRows(Band visible);
  void fillSections(Band visible);
  void buildCell(IndexPath path);
  void place(TableCell& cell, IndexPath path) const;
  void fadeOut(TableCell* cell);
  void remapSections(const TableChanges& changes);
  QRectF frameOf(Band band) const;
  QRectF frameOf(SectionPart part, int visibleTop) const;

  TableView& table_;
  TableGeometry geometry_;
  CellPool pool_;
  std::map<IndexPath, QPointer<TableCell>> cells_;
  /// Null for a part that has room but nothing to show.
  std::map<SectionPart, View*> sectionViews_;
  /// Cells of deleted rows, while they fade.
  QList<QPointer<TableCell>> leaving_;
  /// Rows that a batch has just added, which fade in.
  std::function<bool(IndexPath)> isArriving_;
  IndexPath rowBeingBuilt_;
};

}  // namespace velora::ui

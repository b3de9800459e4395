#pragma once

#include <memory>
#include <vector>

#include "platform/timer.h"
#include "ui/scroll/scroll_view.h"
#include "ui/table/table_cell.h"
#include "ui/table/table_changes.h"
#include "ui/table/table_delegate.h"

namespace velora::ui {

class IndexStrip;
class TableContent;
struct Band;

/// A plain table fills its width and pins its section headers; a grouped one shows each section as a rounded card.
enum class TableStyle { Plain, Grouped };
enum class ScrollPosition { Nearest, Top, Middle, Bottom };

/// A list of rows in sections, which builds only the cells that are in sight and reuses them. It asks its delegate
/// when it is first shown or queried. A path that names no row is ignored everywhere.
///
///     TableCell* cellForRow(TableView& table, IndexPath path) override {
///       TableCell* cell = table.reusableCell(u"Run"_s, CellStyle::Value);
///       cell->textLabel()->setText(runs_[path.row].title);
///       return cell;
///     }
class TableView : public ScrollView {
public:
  explicit TableView(TableStyle style = TableStyle::Plain);
  ~TableView() override;

  bool isGrouped() const { return style_ == TableStyle::Grouped; }
  TableDelegate* delegate() const { return delegate_.get(); }
  /// It also hears of scrolling.
  void setDelegate(TableDelegate* delegate);
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  /// `theme::kClear` for no lines.
  void setSeparatorColor(const QColor& color);

  /// Views above the first section and below the last; they keep their height, so set one again after changing it.
  /// The table takes the view over. The one before is only hidden, and may be set again.
  void setHeaderView(View* view);
  void setFooterView(View* view);
  View* headerView() const { return headerView_; }
  View* footerView() const { return footerView_; }

  /// A spare cell with this identifier, or null.
  template <typename Cell = TableCell>
  Cell* dequeueCell(const QString& reuseIdentifier) {
    return dynamic_cast<Cell*>(takeSpareCell(reuseIdentifier));
  }
  /// A spare standard cell with this identifier, or else a new one.
  TableCell* reusableCell(const QString& reuseIdentifier, CellStyle style = CellStyle::Default);

  /// Asks the delegate for everything again, and clears the selection. Safe from any callback.
  void reloadData();
  /// Changes between these two calls take effect together; see `TableChanges` for how their paths count. An empty
  /// batch only moves the rows to their new heights. Changes that do not match the data reload the table.
  void beginUpdates();
  void endUpdates();
  void insertRows(const std::vector<IndexPath>& paths, bool animated = true);
  void deleteRows(const std::vector<IndexPath>& paths, bool animated = true);
  void reloadRows(const std::vector<IndexPath>& paths, bool animated = true);
  void insertSection(int section, bool animated = true);
  void deleteSection(int section, bool animated = true);
  void reloadSection(int section, bool animated = true);

  int sectionCount();
  int rowCount(int section);
  /// Null for a row that is out of sight.
  TableCell* cellAt(IndexPath path);
  /// The row that shows this cell, or this view within a cell.
  std::optional<IndexPath> pathOf(const QWidget* view) const;
  std::vector<IndexPath> visibleRows();
  /// In the content's coordinates.
  QRectF rectForRow(IndexPath path);
  void scrollToRow(IndexPath path, ScrollPosition position = ScrollPosition::Nearest, bool animated = false);

  std::optional<IndexPath> selectedRow() const { return selected_; }
  /// Neither of these tells the delegate.
  void selectRow(IndexPath path);
  void deselectRow(IndexPath path, bool animated = true);
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsSelection() const { return allowsSelection_; }
  /// Whether a tap on the row, Return or a screen reader would select it now.
  bool canSelect(IndexPath path);
  /// Selects the row and tells the delegate, as a tap does.
  void choose(IndexPath path);

  /// In edit mode rows offer deletion and cannot be selected.
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = true);

  std::optional<QPoint> locate(const QString& text) override;
  void bringIntoView(const QWidget& descendant) override;
  bool revealFocusTarget(const QWidget& focused, const QWidget* target, bool next) override;
  bool revealFocusEntry(bool next) override;
  std::function<QWidget*()> focusReturn(const QWidget& focused) override;
  void cancelTouch() override;
  QAccessible::Role accessibleRole() const override { return QAccessible::List; }

protected:
  void visibleAreaChanged() override;
  void layoutSubviews() override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  friend class TableContent;

  TableCell* takeSpareCell(const QString& reuseIdentifier);
  void replaceEndView(QPointer<View>& slot, View* view);
  void setNeedsReload();
  void change(bool animated, const std::function<void(TableChanges&)>& note);
  /// Does the reload or the batch that is due, and builds the cells that are missing.
  void refresh();
  void reload();
  void applyChanges();
  void fitContent();
  /// Whether the rows as last measured are still the delegate's.
  bool isCurrent() const { return !needsReload_ && !changes_ && delegate_; }
  Band visibleBand() const;
  int indexStripWidth() const;
  void jumpToIndex(int index);

  void setUpSwipe();
  std::optional<IndexPath> rowAt(QPointF position) const;
  bool canDelete(IndexPath path);
  /// Tells screen readers of the change.
  void setSelection(std::optional<IndexPath> path);
  void offerDeletion(std::optional<IndexPath> path);
  /// `focusReturn` for a control in a section's header or footer.
  std::function<QWidget*()> sectionFocusReturn(const QWidget& focused);
  /// The row that has the keyboard's focus, or a control of which does.
  std::optional<IndexPath> focusedRow() const;
  /// Up and Down go from row to row. False when there is no row to go to.
  bool moveFocus(int step);
  /// Brings into sight the first row from this one on, by `step`, that takes the focus, and answers its cell.
  TableCell* focusableRowFrom(IndexPath path, int step);
  void showState(TableCell& cell, IndexPath path);
  void showStates(bool animated = false);

  TableStyle style_;
  platform::WeakRef<TableDelegate> delegate_;
  std::unique_ptr<TableContent> rows_;
  IndexStrip* indexStrip_;
  QPointer<View> headerView_;
  QPointer<View> footerView_;
  double rowHeight_;
  QColor separatorColor_;
  int measuredWidth_ = 0;

  std::optional<TableChanges> changes_;
  int batchDepth_ = 0;
  bool animatesChanges_ = true;
  bool needsReload_ = true;
  bool refreshing_ = false;

  std::optional<IndexPath> selected_;
  std::optional<IndexPath> pressed_;
  /// The row that shows its "Delete" button.
  std::optional<IndexPath> deletionOffered_;
  platform::Timer highlightDelay_;
  DragGesture swipe_{*this};
  bool allowsSelection_ = true;
  bool editing_ = false;
};

}  // namespace velora::ui

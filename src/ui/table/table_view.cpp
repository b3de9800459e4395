/*
 * Ties scrolling and layout to the delegate and to the cells held by `rows_`. Setters mark the
 * table for a reload, and questions about rows call `refresh` before they read the geometry. A
 * table that is not visible puts off a pending reload until it is shown or asked such a question.
 */
#include "ui/table/table_view.h"

#include "ui/table/index_strip.h"
#include "ui/table/table_content.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr int kIndexStripInset = 4;

}  // namespace

double TableDelegate::heightForRow(TableView& table, IndexPath /*path*/) {
  return table.rowHeight();
}

TableView::TableView(TableStyle style)
    : style_(style),
      rows_(std::make_unique<TableContent>(*this)),
      indexStrip_(add<IndexStrip>({})),
      rowHeight_(theme::kTouchSize),
      separatorColor_(theme::kSeparator) {
  setAlwaysBouncesVertically(true);
  // The rows take the focus, one by one, and pass on to the table the keys that scroll.
  setFocusPolicy(Qt::NoFocus);
  indexStrip_->hide();
  indexStrip_->onChoose = [this](int index) { jumpToIndex(index); };
  setUpSwipe();
}

// Defined where `TableContent` is a complete type, which `unique_ptr` needs in order to delete it.
TableView::~TableView() = default;

void TableView::setDelegate(TableDelegate* delegate) {
  delegate_ = delegate;
  setScrollDelegate(delegate);
  setNeedsReload();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  setNeedsReload();
}

// Cells receive the colour when they are placed, so those in sight need a reload to show a new
// one.
void TableView::setSeparatorColor(const QColor& color) {
  separatorColor_ = color;
  setNeedsReload();
}

void TableView::setHeaderView(View* view) {
  replaceEndView(headerView_, view);
}

void TableView::setFooterView(View* view) {
  replaceEndView(footerView_, view);
}

// The old view is hidden, not deleted. Setting the same view again still runs an empty batch.
void TableView::replaceEndView(QPointer<View>& slot, View* view) {
  if (slot && slot != view) {
    slot->hide();
  }
  if (view && slot != view) {
    content()->addSubview(view);
    view->show();
  }
  slot = view;
  change(false, [](TableChanges&) {});
}

TableCell* TableView::takeSpareCell(const QString& reuseIdentifier) {
  return rows_->dequeue(reuseIdentifier);
}

// A new cell has no parent yet; `buildCell` puts it into the content once the delegate returns it.
TableCell* TableView::reusableCell(const QString& reuseIdentifier, CellStyle style) {
  TableCell* spare = takeSpareCell(reuseIdentifier);
  return spare ? spare : new TableCell(style, reuseIdentifier);
}

int TableView::sectionCount() {
  refresh();
  return rows_->geometry().sectionCount();
}

int TableView::rowCount(int section) {
  refresh();
  return rows_->geometry().rowCount(section);
}

TableCell* TableView::cellAt(IndexPath path) {
  refresh();
  return rows_->cellAt(path);
}

// Searches only the cells that are built, so a view in a row out of sight has no path. Unlike its
// neighbours it does not refresh first.
std::optional<IndexPath> TableView::pathOf(const QWidget* view) const {
  for (const auto& [path, cell] : rows_->cells()) {
    if (cell && view && (cell == view || cell->isAncestorOf(view))) {
      return path;
    }
  }
  return std::nullopt;
}

std::vector<IndexPath> TableView::visibleRows() {
  refresh();
  return rows_->geometry().rowsIn(visibleBand());
}

QRectF TableView::rectForRow(IndexPath path) {
  refresh();
  if (!rows_->geometry().contains(path)) {
    // `scrollToRow` takes the null rectangle as a row that does not exist. A row without height
    // still has the table's width and is not null.
    return {};
  }
  const Band row = rows_->geometry().row(path);
  return QRect(0, row.top, width(), row.height());
}

void TableView::scrollToRow(IndexPath path, ScrollPosition position, bool animated) {
  QRectF row = rectForRow(path);
  if (row.isNull()) {
    return;
  }
  // A pinned header would cover the row; in a group, only the first row brings its header along.
  if (!isGrouped() || (path.row == 0 && position == ScrollPosition::Top)) {
    row.setTop(row.top() - rows_->geometry().header(path.section).height());
  }
  if (position == ScrollPosition::Nearest) {
    scrollToVisible(row, animated);
    return;
  }
  // In a table 400 high, a stretch of 44 at 1000 leaves 356 spare: the offset is 1000 for the top,
  // 822 for the middle and 644 for the bottom, before it is clamped to the range.
  const double spare = height() - row.height();
  const double above = position == ScrollPosition::Top ? 0 : position == ScrollPosition::Middle ? spare / 2 : spare;
  setContentOffset(clamped({0, row.top() - above}), animated);
}

// Scrolls to the whole row first, which also allows for a pinned header, and then lets the base
// class see to the view itself.
void TableView::bringIntoView(const QWidget& descendant) {
  if (const std::optional<IndexPath> path = pathOf(&descendant); path && isScrollEnabled()) {
    scrollToRow(*path);
  }
  ScrollView::bringIntoView(descendant);
}

void TableView::visibleAreaChanged() {
  // A table that nobody sees yet leaves its delegate in peace, which may still be setting up its rows.
  if (!needsReload_ || isVisible()) {
    refresh();
  }
}

void TableView::layoutSubviews() {
  // Titles are measured for the table's width, so a new width makes the old heights stale. The
  // flag is set before the base class lays out.
  needsReload_ = needsReload_ || width() != measuredWidth_;
  const int top = (headerView_ ? std::min(headerView_->height(), theme::kTouchSize) : 0) + kIndexStripInset;
  indexStrip_->setFrame(width() - IndexStrip::kWidth, top, IndexStrip::kWidth, height() - top - kIndexStripInset);
  ScrollView::layoutSubviews();
}

bool TableView::event(QEvent* event) {
  // Showing the table makes up for a reload that was put off while it was hidden.
  if (event->type() == QEvent::Show || (event->type() == QEvent::LayoutRequest && needsReload_ && isVisible())) {
    refresh();
  }
  return ScrollView::event(event);
}

Band TableView::visibleBand() const {
  const int top = qRound(contentOffset().y());
  return {top, top + height()};
}

int TableView::indexStripWidth() const {
  // `isHidden` is true only for a strip that was itself hidden. `isVisible` would also be false
  // while the table is not yet on screen, and cells laid out then would miss the inset.
  return indexStrip_->isHidden() ? 0 : IndexStrip::kWidth;
}

void TableView::jumpToIndex(int index) {
  const QString title = indexStrip_->titles().at(index);
  if (title == kSearchIndexTitle) {
    setContentOffset({0, range(Qt::Vertical).min});
    return;
  }
  const std::optional<int> section = delegate_ ? delegate_->sectionForIndexTitle(*this, title, index) : std::nullopt;
  // The delegate may have reloaded the table while choosing, so `sectionCount` refreshes before
  // the number is checked; `header` needs a section that exists.
  if (section && *section >= 0 && *section < sectionCount()) {
    setContentOffset(clamped(QPoint(0, rows_->geometry().header(*section).top)));
  }
}

}  // namespace velora::ui

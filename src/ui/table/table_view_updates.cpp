// How a table follows its data. The delegate may ask for a reload or a change from inside any call that the table
// makes, so a request is only noted, and `refresh` carries it out when no such call is under way.

#include <QScopedValueRollback>

#include "platform/log.h"
#include "platform/text.h"
#include "ui/table/index_strip.h"
#include "ui/table/table_content.h"
#include "ui/table/table_view.h"

namespace velora::ui {
namespace {

// Ends the chase after a delegate that asks for a reload from every cell that it builds.
constexpr int kMostPasses = 4;

int heightOf(const View* view) {
  return view ? qRound(view->frame().height()) : 0;
}

}  // namespace

void TableView::setNeedsReload() {
  if (!std::exchange(needsReload_, true)) {
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
  }
}

void TableView::reloadData() {
  selected_.reset();
  needsReload_ = true;
  if (isVisible()) {
    refresh();
  }
}

void TableView::beginUpdates() {
  if (batchDepth_++ > 0) {
    return;
  }
  // The paths of a second batch count from a state that the table has not reached yet.
  needsReload_ = needsReload_ || changes_.has_value() || refreshing_;
  changes_.emplace();
  animatesChanges_ = true;
}

void TableView::endUpdates() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) {
    visibleAreaChanged();
  }
}

void TableView::change(bool animated, const std::function<void(TableChanges&)>& note) {
  beginUpdates();
  note(*changes_);
  animatesChanges_ = animatesChanges_ && animated;
  endUpdates();
}

void TableView::insertRows(const std::vector<IndexPath>& paths, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.insertedRows.insert(paths.begin(), paths.end()); });
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.deletedRows.insert(paths.begin(), paths.end()); });
}

void TableView::reloadRows(const std::vector<IndexPath>& paths, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.reloadedRows.insert(paths.begin(), paths.end()); });
}

void TableView::insertSection(int section, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.insertedSections.insert(section); });
}

void TableView::deleteSection(int section, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.deletedSections.insert(section); });
}

void TableView::reloadSection(int section, bool animated) {
  change(animated, [&](TableChanges& changes) { changes.reloadedSections.insert(section); });
}

void TableView::refresh() {
  if (refreshing_ || batchDepth_ > 0) {
    return;
  }
  const QScopedValueRollback guard(refreshing_, true);
  withoutAnimation([this] {
    for (int pass = 0; pass < kMostPasses; ++pass) {
      if (needsReload_) {
        reload();
      } else if (changes_) {
        applyChanges();
      }
      const Band filled = visibleBand();
      rows_->fill(filled);
      if (!needsReload_ && !changes_ && filled == visibleBand()) {
        break;
      }
    }
  });
}

void TableView::reload() {
  needsReload_ = false;
  changes_.reset();
  measuredWidth_ = width();
  deletionOffered_.reset();
  indexStrip_->setTitles(delegate_ ? delegate_->indexTitles(*this) : QStringList());
  rows_->reset(rows_->measure(heightOf(headerView_)));
  for (std::optional<IndexPath>* row : {&selected_, &pressed_}) {
    if (*row && !rows_->geometry().contains(**row)) {
      row->reset();
    }
  }
  fitContent();
}

void TableView::applyChanges() {
  const TableChanges changes = *std::exchange(changes_, std::nullopt);
  TableGeometry after = rows_->measure(heightOf(headerView_));
  if (!changes.explain(rows_->geometry(), after)) {
    platform::logInfo(u"A table's changes do not match its data; reloading it."_s);
    selected_.reset();
    reload();
    return;
  }
  for (std::optional<IndexPath>* row : {&selected_, &pressed_, &deletionOffered_}) {
    *row = *row ? changes.rowAfter(**row) : std::nullopt;
  }
  if (selected_ && changes.reloadedRows.contains(*selected_)) {
    selected_.reset();
  }
  rows_->apply(changes, std::move(after), animatesChanges_ && isVisible());
  fitContent();
}

void TableView::fitContent() {
  const int bottom = rows_->geometry().bottom();
  if (headerView_) {
    headerView_->setFrame(0, 0, width(), heightOf(headerView_));
  }
  if (footerView_) {
    footerView_->setFrame(0, bottom, width(), heightOf(footerView_));
  }
  setContentSize(QSize(width(), bottom + heightOf(footerView_)));
  layoutSubviews();
}

}  // namespace velora::ui

/*
 * Fills a row of drums from a delegate and passes the rows chosen on them back to it.
 * `setDelegate` leads to `reloadAllColumns`, which matches the number of drums to the delegate's
 * count, refreshes each one and then lays them out. A drum's callbacks hold its column number for
 * good, so drums are added and removed only at the end of the list.
 */
#include "ui/controls/wheel.h"

#include "platform/text.h"
#include "ui/controls/wheel_column.h"
#include "ui/theme.h"

namespace velora::ui {

Wheel::Wheel() {
  setBackgroundColor(theme::kSurface);
  withoutAnimation([this] { setSize({theme::kScreenWidth, kHeight}); });
}

void Wheel::setDelegate(WheelDelegate* delegate) {
  delegate_ = delegate;
  reloadAllColumns();
}

void Wheel::reloadAllColumns() {
  // No delegate, or a negative count, means no columns.
  const int count = delegate_ ? std::max(0, delegate_->numberOfColumns(*this)) : 0;
  while (columnCount() > count) {
    // Only surplus drums go; the others are reused rather than rebuilt, so that they can keep
    // their selected rows.
    columns_.takeLast()->discard();
  }
  while (columnCount() < count) {
    addColumn();
  }
  for (int column = 0; column < count; ++column) {
    reloadColumn(column);
  }
  // Needed even if the count is unchanged, since the delegate may now give other widths.
  layoutSubviews();
}

void Wheel::addColumn() {
  const int column = columnCount();
  // The callbacks look at `delegate_` on each call instead of holding a delegate, so existing
  // drums follow a change of delegate.
  auto* drum = add<WheelColumn>(
      {}, [this, column](int row) { return delegate_ ? delegate_->titleForRow(*this, row, column) : QString(); });
  drum->onSelect = [this, column](int row) {
    if (delegate_) {
      delegate_->didSelectRow(*this, row, column);
    }
  };
  columns_.append(drum);
}

void Wheel::reloadColumn(int column) {
  // A column that does not exist gives null and is passed over.
  if (WheelColumn* drum = columns_.value(column); drum && delegate_) {
    drum->setRowCount(delegate_->numberOfRows(*this, column));
    drum->setAccessibleName(delegate_->nameForColumn(*this, column));
  }
}

int Wheel::rowCount(int column) const {
  const WheelColumn* drum = columns_.value(column);
  return drum ? drum->rowCount() : 0;
}

int Wheel::selectedRow(int column) const {
  const WheelColumn* drum = columns_.value(column);
  return drum ? drum->selectedRow() : 0;
}

void Wheel::selectRow(int row, int column, bool animated) {
  if (WheelColumn* drum = columns_.value(column)) {
    drum->selectRow(row, animated);
  }
}

std::optional<QPoint> Wheel::locate(const QString& text) {
  for (int column = 0; column < columnCount(); ++column) {
    // For "30 in column 2" only the second drum looks for "30"; the others look for the whole
    // text. Without a suffix the first drum that has the title wins.
    const QString suffix = u" in column %1"_s.arg(column + 1);
    WheelColumn* drum = columns_[column];
    if (const std::optional<int> row = drum->rowTitled(text.endsWith(suffix) ? text.chopped(suffix.size()) : text)) {
      drum->present(*row);
      return drum->geometry().center();
    }
  }
  return std::nullopt;
}

void Wheel::layoutSubviews() {
  std::vector<double> widths;
  for (int column = 0; column < columnCount(); ++column) {
    // Inside the loop the count is at least 1, so it can be divided by.
    const double share = (bounds().width() - 2 * theme::kMargin) / columnCount();
    widths.push_back(delegate_ ? delegate_->widthForColumn(*this, column).value_or(share) : share);
  }
  // Centres the columns as a group: widths of 100 and 60 in a wheel 320 wide start at (320 - 160)
  // / 2 = 80. Columns wider than the wheel stick out equally on both sides.
  double left = (width() - std::accumulate(widths.begin(), widths.end(), 0.0)) / 2;
  for (int column = 0; column < columnCount(); ++column) {
    columns_[column]->setFrame(left, 0, widths[column], height());
    left += widths[column];
  }
}

void Wheel::draw(QPainter& painter) {
  // The band lies across the middle of the height. Being the wheel's own drawing, it appears
  // behind the drums, which are its children.
  const QRectF band(theme::kMargin, (height() - WheelColumn::kRowHeight) / 2, width() - 2 * theme::kMargin,
                    WheelColumn::kRowHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::kRaisedSurface);
  painter.drawRoundedRect(band, theme::kCornerRadius, theme::kCornerRadius);
}

}  // namespace velora::ui

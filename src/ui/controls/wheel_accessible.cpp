/*
 * Presents one wheel column to screen readers both as a value that can be stepped or set and as a
 * short text. If every row's title reads as a number, the value, its limits and its step are in
 * those numbers; otherwise row indexes stand in for them. The titles are read afresh on each
 * request, so the answers follow a reload. Changes go through the column's `choose`.
 */
#include "ui/controls/wheel_accessible.h"

#include "ui/controls/wheel_column.h"
#include "ui/core/screen_pixels.h"

namespace velora::ui {
namespace {

/// The number that each row shows, or none if a row shows something else.
std::optional<QList<double>> rowNumbers(const WheelColumn& column) {
  // A single title that is not a number rules out the whole column, so numbers and row indexes
  // never mix. A column without rows gives an empty list rather than none, which callers have to
  // tell apart.
  QList<double> numbers;
  const QLocale locale;
  for (int row = 0; row < column.rowCount(); ++row) {
    const QString title = column.titleOfRow(row).trimmed();
    bool isNumber = false;
    double number = locale.toDouble(title, &isNumber);
    if (!isNumber) {
      // Unlike the locale, this expects the plain form with a decimal point, so it catches titles
      // that the user's own number format turns down.
      number = title.toDouble(&isNumber);
    }
    if (!isNumber) {
      return std::nullopt;
    }
    numbers.append(number);
  }
  return numbers;
}

}  // namespace

AccessibleWheelColumn::AccessibleWheelColumn(WheelColumn* column) : AccessibleView(column) {}

WheelColumn* AccessibleWheelColumn::column() const {
  // Null once the widget has been destroyed, which is why callers check the result.
  return dynamic_cast<WheelColumn*>(object());
}

QString AccessibleWheelColumn::shownText() const {
  const WheelColumn* column = this->column();
  // A column without rows has no title to ask for.
  return column && column->rowCount() > 0 ? column->titleOfRow(column->selectedRow()) : QString();
}

double AccessibleWheelColumn::valueOf(const WheelColumn& column) {
  const std::optional<QList<double>> numbers = rowNumbers(column);
  // With rows "0", "15" and "30" the last one has the value 30; with "Low" and "High" the second
  // has the value 1, its index.
  return numbers && !numbers->isEmpty() ? numbers->value(column.selectedRow()) : column.selectedRow();
}

void* AccessibleWheelColumn::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) {
    // The cast has to come before the pointer turns into void*, as each base class may sit at its
    // own address within the object.
    return static_cast<QAccessibleValueInterface*>(this);
  }
  if (type == QAccessible::TextInterface) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return AccessibleView::interface_cast(type);
}

QString AccessibleWheelColumn::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) {
    return shownText();
  }
  // A drum without a name of its own goes unnamed rather than named by its row, which its value already reads.
  return kind == QAccessible::Name ? QAccessibleWidget::text(kind) : AccessibleView::text(kind);
}

QStringList AccessibleWheelColumn::actionNames() const {
  return AccessibleView::actionNames() << increaseAction() << decreaseAction();
}

void AccessibleWheelColumn::doAction(const QString& name) {
  WheelColumn* column = this->column();
  // As the arrow keys do: on to the next row, or back to the one before.
  if (column && name == increaseAction()) {
    column->choose(column->selectedRow() + 1);
  } else if (column && name == decreaseAction()) {
    column->choose(column->selectedRow() - 1);
  } else {
    AccessibleView::doAction(name);
  }
}

QVariant AccessibleWheelColumn::currentValue() const {
  const WheelColumn* column = this->column();
  return column ? QVariant(valueOf(*column)) : QVariant();
}

void AccessibleWheelColumn::setCurrentValue(const QVariant& value) {
  WheelColumn* column = this->column();
  bool isNumber = false;
  const double wanted = value.toDouble(&isNumber);
  // Without rows there is no nearest number to find and nothing to choose.
  if (!column || !isNumber || column->rowCount() == 0) {
    return;
  }
  const std::optional<QList<double>> numbers = rowNumbers(*column);
  if (!numbers) {
    // The value is a row index here, so 1.6 chooses row 2.
    column->choose(qRound(wanted));
    return;
  }
  // The row whose number is nearest, as a value between two rows cannot be shown.
  const auto nearest =
      std::ranges::min_element(*numbers, {}, [wanted](double number) { return std::abs(number - wanted); });
  // The distance from the start of the list is the row. Of two equally near rows the first wins:
  // 7.5 among 0, 5 and 10 chooses row 1, the 5.
  column->choose(static_cast<int>(nearest - numbers->begin()));
}

QVariant AccessibleWheelColumn::maximumValue() const {
  const WheelColumn* column = this->column();
  if (!column) {
    return {};
  }
  const std::optional<QList<double>> numbers = rowNumbers(*column);
  // Searches all rows, since the numbers need not rise from top to bottom. Without numbers it is
  // the last index, held at 0 for an empty column.
  return numbers && !numbers->isEmpty() ? *std::ranges::max_element(*numbers) : std::max(column->rowCount() - 1, 0);
}

QVariant AccessibleWheelColumn::minimumValue() const {
  const WheelColumn* column = this->column();
  if (!column) {
    return {};
  }
  const std::optional<QList<double>> numbers = rowNumbers(*column);
  return numbers && !numbers->isEmpty() ? *std::ranges::min_element(*numbers) : 0;
}

QVariant AccessibleWheelColumn::minimumStepSize() const {
  const WheelColumn* column = this->column();
  const std::optional<QList<double>> numbers = column ? rowNumbers(*column) : std::nullopt;
  // One step is one row when values are indexes, and a single number has no neighbour to measure
  // against.
  if (!numbers || numbers->size() < 2) {
    return 1;
  }
  // The gap between the first two rows stands for the whole column. Falling numbers count too: 30,
  // 25, 20 gives 5.
  return std::abs(numbers->at(1) - numbers->at(0));
}

QString AccessibleWheelColumn::text(int startOffset, int endOffset) const {
  const QString shown = shownText();
  // A negative end, or one past the text, means up to the last character. It is settled first
  // because the start is clamped against it: for "45", offsets 1 and -1 give "5".
  if (endOffset < 0 || endOffset > shown.size()) {
    endOffset = static_cast<int>(shown.size());
  }
  startOffset = std::clamp(startOffset, 0, endOffset);
  return shown.mid(startOffset, endOffset - startOffset);
}

int AccessibleWheelColumn::characterCount() const {
  return static_cast<int>(shownText().size());
}

// Reports an empty range whatever index is asked for, as nothing is ever selected.
void AccessibleWheelColumn::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QRect AccessibleWheelColumn::characterRect(int /*offset*/) const {
  // The row's text is drawn across the middle of the drum.
  const QWidget* drum = widget();
  const auto rowHeight = static_cast<int>(WheelColumn::kRowHeight);
  // The whole row's rectangle serves for every offset, as single characters are not measured.
  return toScreenPixels(*drum, {0, drum->rect().center().y() - rowHeight / 2, drum->width(), rowHeight});
}

int AccessibleWheelColumn::offsetAtPoint(const QPoint& point) const {
  // With one rectangle for all characters, a point on the row counts as the first character and a
  // point elsewhere as none.
  return characterRect(0).contains(point) ? 0 : -1;
}

// The text is a single run without formatting, so any offset from 0 up gets the whole text as its
// range, and a negative one gets an empty range.
QString AccessibleWheelColumn::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = offset >= 0 ? characterCount() : 0;
  return {};
}

}  // namespace velora::ui

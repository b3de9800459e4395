#pragma once

#include "ui/shell/accessible_view.h"

namespace velora::ui {

class WheelColumn;

/// Presents a drum of a wheel to screen readers as a spin box does: its value, which they read and set, and the text
/// of its row, which they speak. The value is the number that the row shows when every row shows one, such as the
/// minutes of a time, and otherwise the row, counted from 0.
class AccessibleWheelColumn : public AccessibleView, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
  explicit AccessibleWheelColumn(WheelColumn* column);

  /// What a screen reader reads as the value of the drum.
  static double valueOf(const WheelColumn& column);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  // The row's text, which is read and not edited; there is no caret nor a selection in it.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
  WheelColumn* column() const;
  QString shownText() const;
};

}  // namespace velora::ui

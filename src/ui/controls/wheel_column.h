#pragma once

#include "ui/core/tween.h"
#include "ui/core/view.h"
#include "ui/scroll/drag_gesture.h"

namespace velora::ui {

/// One drum of a `Wheel`.
class WheelColumn : public View {
public:
  static constexpr double kRowHeight = 40;

  explicit WheelColumn(std::function<QString(int row)> titleForRow);

  /// Called as soon as it is known where the drum will stop, so that a value read mid-spin is the one then shown.
  std::function<void(int row)> onSelect;

  int rowCount() const { return rowCount_; }
  void setRowCount(int count);
  int selectedRow() const { return selected_; }
  void selectRow(int row, bool animated);
  std::optional<int> rowTitled(const QString& title) const;
  QString titleOfRow(int row) const { return titleForRow_(row); }
  /// Turns to the row as a tap on it does, and tells `onSelect`.
  void choose(int row);
  /// Turns the row to the middle without selecting it, ready for a tap.
  void present(int row);

  QStringList shownTexts() const override;
  bool isTappable() const override { return true; }
  void cancelTouch() override { pressed_ = false; }
  QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }

protected:
  void draw(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  double radius() const;
  int nearestRow(double position) const;
  void release(double fingerSpeed);
  void choose(int row, double durationSec);
  void turnTo(int row, double durationSec);
  void showPosition(double position);
  /// Tells screen readers of a row, or of a title, other than the one that they were last told of.
  void tellReaders();

  std::function<QString(int)> titleForRow_;
  int rowCount_ = 0;
  int selected_ = 0;
  /// The row in the middle, with a fraction while the drum turns.
  double position_ = 0;
  double dragStart_ = 0;
  /// What a touchpad has sent that does not yet make a whole row.
  int wheelRemainder_ = 0;
  bool pressed_ = false;
  QString toldTitle_;
  Tween turning_;
  DragGesture drag_{*this};
};

}  // namespace velora::ui

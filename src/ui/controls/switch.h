#pragma once

#include "ui/controls/control.h"
#include "ui/core/tween.h"
#include "ui/scroll/drag_gesture.h"

namespace velora::ui {

/// On or off, by a tap or a slide. In a frame wider than itself it keeps to the right. Give it an accessible name.
class Switch : public Control {
public:
  explicit Switch(bool on = false, std::function<void(bool on)> action = {});

  /// The runner changed it.
  std::function<void(bool on)> onChange;

  bool isOn() const { return on_; }
  /// Does not call `onChange`.
  void setOn(bool on, bool animated = false);

  QSize sizeHint() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }

protected:
  void tapped(const QPointF& position) override;
  void draw(QPainter& painter) override;

private:
  QRectF track() const;
  void turn(bool on);
  void showKnob(double position);
  /// Tells screen readers of the change on the row that holds the switch, if any.
  void tellRow(QAccessible::State changed) const;

  bool on_;
  /// From 0, off, to 1.
  double knob_;
  Tween movement_;
  DragGesture slide_{*this};
};

}  // namespace velora::ui

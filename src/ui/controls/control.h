#pragma once

#include <functional>

#include "ui/core/view.h"

namespace velora::ui {

/// A view that is pressed and released: by a finger, the mouse, or Space and Return when it has the focus.
/// `setEnabled(false)` turns it off. A callback may remove or delete the control.
class Control : public View {
public:
  explicit Control(QWidget* parent = nullptr);

  /// Released inside.
  std::function<void()> onTap;
  /// For controls that act while held. Every press ends in `onRelease`, before `onTap`, however it ends.
  std::function<void()> onPress;
  std::function<void()> onRelease;

  /// Held, with the finger still on it.
  bool isPressed() const { return pressed_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  /// Does what a tap does, unless disabled.
  void activate();
  /// Marks the way back or out: Escape activates the frontmost such control.
  void setAnswersEscape(bool answers) { answersEscape_ = answers; }
  bool answersEscape() const { return answersEscape_; }

  void cancelTouch() override;
  bool isTappable() const override { return true; }
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  bool isPressable() const override { return isEnabled(); }
  void press() override { activate(); }

protected:
  /// What a tap at this point does; the keyboard taps the centre. By default, `onTap`.
  virtual void tapped(const QPointF& position);
  /// The control became pressed, selected or enabled, or ceased to be.
  virtual void stateChanged() {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void setPressed(bool pressed);
  bool isNear(const QPointF& position) const;

  bool tracking_ = false;
  bool pressed_ = false;
  bool selected_ = false;
  bool answersEscape_ = false;
};

}  // namespace velora::ui

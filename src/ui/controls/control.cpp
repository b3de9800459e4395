/*
 * Turns mouse and key events into press, release and tap callbacks. A left press starts tracking,
 * moves change only the pressed state, and the release runs `onRelease` before `tapped`; the keys
 * go straight to `activate`, without a press or release. A callback may delete the control, so
 * `notify` comes last or is followed by a check.
 */
#include "ui/controls/control.h"

#include "ui/core/callback.h"

namespace velora::ui {
namespace {

// A runner's finger slips; a release this close to the control still counts.
constexpr double kSlipAllowance = 24;

}  // namespace

Control::Control(QWidget* parent) : View(parent) {
  setFocusPolicy(Qt::TabFocus);
}

void Control::setSelected(bool selected) {
  if (selected != selected_) {
    selected_ = selected;
    // A switch says that it is checked instead.
    if (accessibleRole() != QAccessible::CheckBox) {
      QAccessibleEvent event(this, QAccessible::Selection);
      QAccessible::updateAccessibility(&event);
    }
    stateChanged();
    update();
  }
}

void Control::activate() {
  if (isEnabled()) {
    tapped(bounds().center());
  }
}

void Control::cancelTouch() {
  // Clearing the flag first makes `onRelease` run once for a press, even if that callback hides or
  // disables the control and so leads back here.
  if (std::exchange(tracking_, false)) {
    setPressed(false);
    notify(onRelease);
  }
}

void Control::tapped(const QPointF& /*position*/) {
  notify(onTap);
}

void Control::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  tracking_ = true;
  setPressed(true);
  notify(onPress);
}

void Control::mouseMoveEvent(QMouseEvent* event) {
  // Tracking goes on while the finger is away, so one that slides back before lifting still taps.
  setPressed(tracking_ && isNear(event->position()));
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) {
    return;
  }
  const QPointer<Control> self(this);
  // The qualified call passes over an override of `cancelTouch`, which a normal release must not
  // trigger.
  Control::cancelTouch();
  if (self && isNear(event->position())) {
    tapped(event->position());
  }
}

void Control::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    event->ignore();
  } else if (!event->isAutoRepeat()) {
    activate();
  }
}

void Control::hideEvent(QHideEvent* /*event*/) {
  cancelTouch();
}

void Control::changeEvent(QEvent* event) {
  View::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    stateChanged();
    cancelTouch();
  }
}

void Control::setPressed(bool pressed) {
  if (pressed != pressed_) {
    pressed_ = pressed;
    stateChanged();
    update();
  }
}

bool Control::isNear(const QPointF& position) const {
  // On a control 100 wide, x = 120 still counts and x = 130 does not.
  return bounds().adjusted(-kSlipAllowance, -kSlipAllowance, kSlipAllowance, kSlipAllowance).contains(position);
}

}  // namespace velora::ui

/*
 * Draws a pill with a knob and switches by a tap or a sideways drag. Both end in `turn`, which
 * calls `setOn` and notifies `onChange` only if the state changed. `on_` holds the settled state,
 * while `knob_` is the position drawn: a drag moves the knob alone, and a tween then takes it to
 * the end that fits the state.
 */
#include "ui/controls/switch.h"

#include "ui/core/callback.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr QSize kSize{50, 30};
constexpr double kKnobInset = 2.5;
constexpr double kSlideSec = 0.18;
constexpr double kDisabledOpacity = 0.4;

}  // namespace

Switch::Switch(bool on, std::function<void(bool)> action) : onChange(std::move(action)), on_(on), knob_(on ? 1 : 0) {
  withoutAnimation([this] { setSize(kSize); });
  setSelected(on);
  slide_.wants = [](Qt::Orientation axis) { return axis == Qt::Horizontal; };
  slide_.onMove = [this](QPointF translation) {
    // A slide still under way would pull the knob away from the finger.
    movement_.stop();
    // The drag is measured against the knob's travel, 50 - 30 = 20 at full size: 5 to the left
    // from on gives 1 - 0.25 = 0.75.
    showKnob(std::clamp((on_ ? 1 : 0) + translation.x() / (track().width() - track().height()), 0.0, 1.0));
  };
  // Exactly half way counts as off. `turn` runs even when the state stays the same, as it slides
  // the knob back to its end.
  slide_.onEnd = [this](QPointF) { turn(knob_ > 0.5); };
}

void Switch::setOn(bool on, bool animated) {
  if (std::exchange(on_, on) != on) {
    QAccessible::State changed;
    // Marks which flag changed, not its new value, so it is true for turning off as well.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    tellRow(changed);
  }
  setSelected(on);
  const double target = on ? 1 : 0;
  if (animated) {
    movement_.start({kSlideSec, Curve::EaseOut},
                    [this, from = knob_, target](double t) { showKnob(mix(from, target, t)); });
  } else {
    movement_.stop();
    showKnob(target);
  }
}

void Switch::tellRow(QAccessible::State changed) const {
  // The keys' focus rests on the row that turns this switch, and a screen reader says the row's state from there.
  for (QWidget* holder = parentWidget(); holder; holder = holder->parentWidget()) {
    if (const auto* view = dynamic_cast<const View*>(holder); view && view->accessibleRole() == QAccessible::ListItem) {
      QAccessibleStateChangeEvent event(holder, changed);
      QAccessible::updateAccessibility(&event);
      return;
    }
  }
}

QSize Switch::sizeHint() const {
  return kSize;
}

void Switch::tapped(const QPointF& /*position*/) {
  turn(!on_);
}

void Switch::turn(bool on) {
  // Compared before `setOn`, which overwrites `on_`.
  const bool changed = on != on_;
  setOn(on, true);
  if (changed) {
    notify(onChange, on);
  }
}

void Switch::showKnob(double position) {
  knob_ = position;
  update();
}

QRectF Switch::track() const {
  // A smaller frame shrinks the pill, and a larger one holds it at the right, centred in height:
  // in 80 by 40 it starts at (30, 5).
  const QSizeF size = kSize.boundedTo(this->size());
  return {QPointF(width() - size.width(), (height() - size.height()) / 2), size};
}

void Switch::draw(QPainter& painter) {
  const QRectF pill = track();
  const double radius = pill.height() / 2;
  const double opacity = isEnabled() ? 1 : kDisabledOpacity;
  painter.setPen(Qt::NoPen);
  // Green fades in over the plain pill as the knob moves. Once fully on, the plain pill is left
  // out, or it would show through the green of a disabled switch.
  for (const auto& [color, share] :
       {std::pair(theme::kPressedSurface, knob_ < 1 ? 1.0 : 0.0), std::pair(theme::kGreen, knob_)}) {
    painter.setOpacity(opacity * share);
    painter.setBrush(color);
    painter.drawRoundedRect(pill, radius, radius);
  }
  painter.setOpacity(opacity);
  painter.setBrush(theme::kText);
  const QPointF knob(mix(pill.left() + radius, pill.right() - radius, knob_), pill.center().y());
  painter.drawEllipse(knob, radius - kKnobInset, radius - kKnobInset);
}

}  // namespace velora::ui

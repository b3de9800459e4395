// How a finger, the mouse wheel and the keys move a scroll view.

#include "ui/scroll/scroll_view.h"

namespace velora::ui {
namespace {

// One click of the wheel, or one press of an arrow key, moves about a row and a half.
constexpr double kLineStep = 66;
// Paging keys keep this share of the view, so that the eye finds its place again.
constexpr double kPageOverlap = 0.1;

double along(Qt::Orientation axis, QPointF point) {
  return axis == Qt::Vertical ? point.y() : point.x();
}

double along(Qt::Orientation axis, QSize size) {
  return axis == Qt::Vertical ? size.height() : size.width();
}

template <typename Coordinate>
QPointF onBothAxes(Coordinate coordinate) {
  return {coordinate(Qt::Horizontal), coordinate(Qt::Vertical)};
}

}  // namespace

bool ScrollView::canScroll(Qt::Orientation axis) const {
  const ScrollRange limits = range(axis);
  return scrollEnabled_ && (limits.max > limits.min || (axis == Qt::Vertical && alwaysBouncesVertically_ && bounces_));
}

void ScrollView::beginDrag() {
  stopMotion();
  dragStart_ = onBothAxes(
      [this](Qt::Orientation axis) { return unstretched(along(axis, offset_), range(axis), along(axis, size())); });
  if (scrollDelegate_) {
    scrollDelegate_->scrollViewWillBeginDragging(*this);
  }
}

void ScrollView::continueDrag(QPointF translation) {
  showOffset(onBothAxes([&](Qt::Orientation axis) {
    if (!canScroll(axis)) {
      return along(axis, offset_);
    }
    const double pulled = along(axis, dragStart_ - translation);
    return bounces_ ? stretched(pulled, range(axis), along(axis, size())) : range(axis).clamp(pulled);
  }));
}

void ScrollView::endDrag(QPointF fingerVelocity) {
  const QPointF velocity =
      onBothAxes([&](Qt::Orientation axis) { return canScroll(axis) ? -along(axis, fingerVelocity) : 0.0; });
  const bool decelerates = paging_ || !velocity.isNull() || clamped(offset_) != offset_;
  if (decelerates) {
    startMotion({glideAfterDrag(Qt::Horizontal, velocity), glideAfterDrag(Qt::Vertical, velocity), Cause::Finger});
  } else {
    stopMotion();
  }
  if (scrollDelegate_) {
    scrollDelegate_->scrollViewDidEndDragging(*this, decelerates);
  }
}

Glide ScrollView::glideAfterDrag(Qt::Orientation axis, QPointF velocity) const {
  const double offset = along(axis, offset_);
  const double speed = along(axis, velocity);
  if (paging_) {
    return Glide::toward(pageTarget(along(axis, dragStart_), offset, speed, along(axis, size()), range(axis)), offset);
  }
  // Stretched content springs back as soon as it is let go, even if the finger was still pulling.
  const bool pullingAway = (offset - range(axis).clamp(offset)) * speed > 0;
  return Glide::coasting(offset, pullingAway ? 0 : speed);
}

bool ScrollView::scrollBy(QPointF distance) {
  if (!scrollEnabled_ || isDragging()) {
    return false;
  }
  const bool continues = motion_ && motion_->cause == Cause::WheelOrKey;
  const QPointF from = continues ? QPointF(*motion_->x.target(), *motion_->y.target()) : offset_;
  QPointF target = from + distance;
  if (paging_) {
    // Most mice have one wheel, so either direction turns the page.
    const double direction = distance.x() + distance.y() > 0 ? 1 : -1;
    target = onBothAxes([&](Qt::Orientation axis) {
      const double page = std::max(1.0, along(axis, size()));
      return (std::round(along(axis, offset_) / page) + direction) * page;
    });
  }
  if (distance.isNull() || clamped(target) == from) {
    return continues;
  }
  glideTo(clamped(target), Cause::WheelOrKey);
  return true;
}

void ScrollView::mousePressEvent(QMouseEvent* event) {
  // The keys follow the last touch, also into a form that Tab walks field by field, but a touch beside a text field
  // must not end its editing.
  const QWidget* focused = window()->focusWidget();
  const bool takesKeys = focusPolicy() != Qt::NoFocus || (focusPolicy() == ownFocusPolicy_ && scrolls());
  if (takesKeys && (!focused || !focused->testAttribute(Qt::WA_InputMethodEnabled))) {
    setFocus(Qt::MouseFocusReason);
  }
  event->ignore();
}

void ScrollView::wheelEvent(QWheelEvent* event) {
  const QPointF clicks = QPointF(event->angleDelta()) / QWheelEvent::DefaultDeltasPerStep;
  event->setAccepted(scrollBy(-clicks * kLineStep));
}

void ScrollView::keyPressEvent(QKeyEvent* event) {
  const double page = height() * (1 - kPageOverlap);
  const double whole = contentSize_.height() + inset_.top() + inset_.bottom();
  const std::map<int, QPointF> distances{{Qt::Key_Up, {0, -kLineStep}},   {Qt::Key_Down, {0, kLineStep}},
                                         {Qt::Key_Left, {-kLineStep, 0}}, {Qt::Key_Right, {kLineStep, 0}},
                                         {Qt::Key_PageUp, {0, -page}},    {Qt::Key_PageDown, {0, page}},
                                         {Qt::Key_Home, {0, -whole}},     {Qt::Key_End, {0, whole}}};
  const auto distance = distances.find(event->key());
  // From a control within, the arrows go on to the next control, as Tab does.
  const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
                     event->key() == Qt::Key_Right;
  event->setAccepted(distance != distances.end() && (hasFocus() || !arrow) && scrollBy(distance->second));
}

}  // namespace velora::ui

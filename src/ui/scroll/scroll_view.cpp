/*
 * Keeps an offset into larger content and moves it at once or as a motion that a ticker steps.
 * Direct moves and motion steps both end in `showOffset`, which stores the offset, places the
 * content and then tells the delegate. The offset is the content point at the top left, so the
 * content's frame sits at its negative. A new size or layout goes through `keepWithinContent`,
 * which leaves a finger's movement alone, and then the tab stop is worked out again.
 */
#include "ui/scroll/scroll_view.h"

#include "ui/core/animation.h"
#include "ui/scroll/scroll_indicator.h"

namespace velora::ui {
namespace {

/// The offset nearest to `offset` that shows the stretch from `start` to `end`, or else its start.
double offsetShowing(double start, double end, double offset, double viewLength) {
  // In a view 100 long at offset 0, a stretch from 150 to 180 gives 80. One from 150 to 400 would
  // need 300 to show its end, so its start wins with 150.
  return std::min(start, std::max(offset, end - viewLength));
}

// Content slower than this (points a second) looks still, so a touch on it is meant as a tap.
constexpr double kCatchSpeed = 90;

}  // namespace

ScrollView::ScrollView() : content_(add({})), indicator_(add<ScrollIndicator>({})) {
  // The widget and the field must start out equal, or `updateTabStop` would take the policy for a
  // subclass's choice and leave it alone.
  setFocusPolicy(ownFocusPolicy_);
  drag_.wants = [this](Qt::Orientation axis) { return canScroll(axis); };
  // Only a finger's motion is caught, by its speed over both axes: 60 across and 80 down make 100,
  // which is enough.
  drag_.catches = [this] {
    return motion_ && motion_->cause == Cause::Finger &&
           std::hypot(motion_->x.velocity(), motion_->y.velocity()) > kCatchSpeed;
  };
  drag_.onBegin = [this](QPointF) { beginDrag(); };
  drag_.onMove = [this](QPointF translation) { continueDrag(translation); };
  drag_.onEnd = [this](QPointF velocity) { endDrag(velocity); };
}

void ScrollView::setContentSize(const QSizeF& size) {
  contentSize_ = size;
  keepWithinContent();
  updateTabStop();
}

void ScrollView::setOverscrollHeader(View* header) {
  if (overscrollHeader_ && overscrollHeader_ != header) {
    overscrollHeader_->discard();
  }
  overscrollHeader_ = header;
  if (header) {
    insertSubview(header, 0);
  }
  placeContent();
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
  if (animated && isVisible() && !isDragging()) {
    glideTo(offset, Cause::Call);
    return;
  }
  stopMotion();
  // `continueDrag` works from this start, so it moves along, or the next finger movement would
  // undo the jump. With a start of 100 and a pull to 130, a jump to 230 makes the start 200.
  dragStart_ += offset - offset_;
  showOffset(offset);
}

void ScrollView::scrollToVisible(const QRectF& area, bool animated) {
  setContentOffset(clamped({offsetShowing(area.left(), area.right(), offset_.x(), width()),
                            offsetShowing(area.top(), area.bottom(), offset_.y(), height())}),
                   animated);
}

void ScrollView::setContentInset(const QMarginsF& inset) {
  const QMarginsF old = std::exchange(inset_, inset);
  // Under a finger or its glide the inset is only stored; `range` reads it from then on, also for
  // the steps still to come.
  if (old == inset || isDragging() || (motion_ && motion_->cause == Cause::Finger)) {
    return;
  }
  // Content resting at its old start follows the start: when the top inset grows from 0 to 50,
  // offset 0 becomes -50. Any other offset is only clamped.
  const QPointF rest = clamped({offset_.x() == -old.left() ? -inset.left() : offset_.x(),
                                offset_.y() == -old.top() ? -inset.top() : offset_.y()});
  if (rest != offset_) {
    setContentOffset(rest, true);
  }
  updateTabStop();
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  updateTabStop();
}

void ScrollView::bringIntoView(const QWidget& descendant) {
  if (!scrollEnabled_ || !content_->isAncestorOf(&descendant)) {
    return;
  }
  const QRectF area(descendant.mapTo(content_, QPoint()), descendant.size());
  if (QRectF(offset_, size()).contains(area)) {
    return;
  }
  // The page that holds the middle of the area is shown: in a view 300 wide, a middle at 450 gives
  // offset 300. An empty size would divide by zero.
  if (paging_ && !size().isEmpty()) {
    const QPointF middle = area.center();
    setContentOffset(
        clamped({std::floor(middle.x() / width()) * width(), std::floor(middle.y() / height()) * height()}));
  } else {
    scrollToVisible(area);
  }
}

ScrollRange ScrollView::range(Qt::Orientation axis) const {
  const bool vertical = axis == Qt::Vertical;
  const double min = vertical ? -inset_.top() : -inset_.left();
  const double max =
      vertical ? contentSize_.height() + inset_.bottom() - height() : contentSize_.width() + inset_.right() - width();
  // Content shorter than the view leaves a single offset: 300 in a view of 500 without insets
  // gives -200, which is raised to 0.
  return {min, std::max(min, max)};
}

QPointF ScrollView::clamped(const QPointF& offset) const {
  return {range(Qt::Horizontal).clamp(offset.x()), range(Qt::Vertical).clamp(offset.y())};
}

void ScrollView::layoutSubviews() {
  keepWithinContent();
  updateTabStop();
}

void ScrollView::showEvent(QShowEvent* event) {
  // The content is mostly filled by now.
  updateTabStop();
  View::showEvent(event);
}

void ScrollView::focusInEvent(QFocusEvent* event) {
  const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (byTab && focusPolicy() == ownFocusPolicy_ && !wantsTabStop()) {
    // The content changed since the last look: a ring around it all would show no control. It steps on from here
    // while it is still in the order, and then leaves it.
    focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    updateTabStop();
    return;
  }
  View::focusInEvent(event);
}

bool ScrollView::scrolls() const {
  return scrollEnabled_ &&
         (range(Qt::Vertical).max > range(Qt::Vertical).min || range(Qt::Horizontal).max > range(Qt::Horizontal).min);
}

bool ScrollView::wantsTabStop() const {
  return scrolls() && !holdsFocusable();
}

void ScrollView::updateTabStop() {
  if (focusPolicy() == ownFocusPolicy_) {
    ownFocusPolicy_ = wantsTabStop() ? Qt::TabFocus : Qt::NoFocus;
    setFocusPolicy(ownFocusPolicy_);
  }
}

bool ScrollView::holdsFocusable() const {
  const QList<QWidget*> descendants = findChildren<QWidget*>();
  return std::ranges::any_of(descendants, [this](const QWidget* widget) {
    // Visibility and enabling are judged relative to this view, so the answer also holds while the
    // view itself is still hidden.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(this) && widget->isEnabledTo(this);
  });
}

void ScrollView::glideTo(QPointF target, Cause cause) {
  // Keeping the speed makes a run of wheel clicks one movement.
  const QPointF velocity =
      motion_ && motion_->cause == cause ? QPointF(motion_->x.velocity(), motion_->y.velocity()) : QPointF();
  startMotion({Glide::toward(target.x(), offset_.x(), velocity.x()),
               Glide::toward(target.y(), offset_.y(), velocity.y()), cause});
}

void ScrollView::startMotion(Motion motion) {
  motion_ = motion;
  ticker_.start([this](double elapsedSec) { advanceMotion(elapsedSec); });
}

void ScrollView::advanceMotion(double elapsedSec) {
  // The ticker hands over the total time, so totals of 0.016 and then 0.033 make a second step of
  // 0.017.
  const double stepSec = elapsedSec - std::exchange(motion_->elapsedSec, elapsedSec);
  motion_->x.advance(stepSec, range(Qt::Horizontal), bounces_);
  motion_->y.advance(stepSec, range(Qt::Vertical), bounces_);
  showOffset({motion_->x.offset(), motion_->y.offset()});
  // The delegate may have stopped or replaced the motion.
  if (!motion_ || !motion_->x.isFinished() || !motion_->y.isFinished()) {
    return;
  }
  // Copied first, because `stopMotion` clears the motion. Stopping comes before the delegate
  // calls, so that a motion started in one of them lives on.
  const Cause cause = motion_->cause;
  stopMotion();
  if (scrollDelegate_ && cause == Cause::Call) {
    scrollDelegate_->scrollViewDidEndScrollingAnimation(*this);
  } else if (scrollDelegate_) {
    scrollDelegate_->scrollViewDidEndDecelerating(*this);
  }
}

void ScrollView::stopMotion() {
  ticker_.stop();
  motion_.reset();
  indicator_->fade();
}

void ScrollView::showOffset(QPointF offset) {
  // The new offset is stored before anything is told of it. Without a step the content is still
  // placed, as its size may have changed, but the delegate hears nothing.
  const QPointF step = offset - std::exchange(offset_, offset);
  placeContent();
  if (step.isNull()) {
    return;
  }
  if (showsIndicator_ && (isDragging() || isDecelerating())) {
    const bool vertical = std::abs(step.y()) >= std::abs(step.x());
    const Qt::Orientation axis = vertical ? Qt::Vertical : Qt::Horizontal;
    indicator_->showPosition(axis, vertical ? offset_.y() : offset_.x(), range(axis));
  }
  if (scrollDelegate_) {
    scrollDelegate_->scrollViewDidScroll(*this);
  }
}

void ScrollView::keepWithinContent() {
  // A finger's movement finds its own way back, and an offset before the start was set on purpose.
  if (isDragging() || (motion_ && motion_->cause == Cause::Finger)) {
    placeContent();
    return;
  }
  const QPointF end(range(Qt::Horizontal).max, range(Qt::Vertical).max);
  const auto within = [&](double x, double y) { return QPointF(std::min(x, end.x()), std::min(y, end.y())); };
  // A glide past an end that moved closer is turned toward the new end. Both targets can be read,
  // since only motions from `glideTo` get this far.
  if (motion_ && (motion_->x.target() > end.x() || motion_->y.target() > end.y())) {
    glideTo(within(*motion_->x.target(), *motion_->y.target()), motion_->cause);
  }
  showOffset(within(offset_.x(), offset_.y()));
}

void ScrollView::placeContent() {
  // Rounded once for content and header, so no gap opens between them; `offset_` keeps its
  // fraction for the next step.
  const QPoint corner = -offset_.toPoint();
  withoutAnimation([&] {
    content_->setFrame({corner, contentSize_.expandedTo(size())});
    if (overscrollHeader_) {
      overscrollHeader_->setOrigin(corner - QPoint(0, overscrollHeader_->height()));
    }
  });
  visibleAreaChanged();
}

}  // namespace velora::ui

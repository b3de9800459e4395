/*
 * Follows the left button through one event filter for the whole application and gives each touch
 * to at most one gesture. A press collects the gestures of the pressed widget and its ancestors as
 * candidates; one may catch the touch at once, otherwise they are offered it when the finger has
 * moved far enough. The taker then hears of the beginning, the moves and the end, while widgets no
 * longer receive the touch's events.
 */
#include "ui/scroll/drag_gesture.h"

#include <QPointer>

#include "platform/run_loop.h"
#include "ui/core/callback.h"
#include "ui/core/view.h"
#include "ui/scroll/velocity_tracker.h"

namespace velora::ui {
namespace {

// A finger that only taps wanders less than this many points.
constexpr double kDragThreshold = 8;

double uptime() {
  return platform::RunLoop::main().uptime();
}

}  // namespace

/// Watches the mouse for the whole application, because a subview that accepts a press hides it from its ancestors.
/// An event passes here once for the window and once for each widget that it climbs through.
class DragGesture::Router : public QObject {
public:
  static Router& instance() {
    static Router router;
    return router;
  }

  void add(DragGesture* gesture) {
    if (gestures_.empty()) {
      // Needs the application object to exist. Installing again after the list has run empty does
      // no harm, as Qt keeps a filter only once per object.
      qApp->installEventFilter(this);
    }
    gestures_.push_back(gesture);
  }

  void remove(DragGesture* gesture) {
    std::erase(gestures_, gesture);
    std::erase(candidates_, gesture);
    // The gesture is being destroyed, so it is dropped without `onEnd`.
    if (active_ == gesture) {
      active_ = nullptr;
    }
  }

  const DragGesture* active() const { return active_; }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return receiver->isWidgetType() && press(*static_cast<QWidget*>(receiver), *static_cast<QMouseEvent*>(event));
      case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent*>(event));
      case QEvent::MouseButtonRelease:
        // The window must still see the release, to end its grab of the mouse.
        return release(*static_cast<QMouseEvent*>(event)) && receiver->isWidgetType();
      default:
        return false;
    }
  }

private:
  bool press(QWidget& receiver, const QMouseEvent& event) {
    // A press that a widget ignores comes back for its parent at the same position. Taking that
    // for a new touch would make the parent the pressed widget and lose the inner candidates.
    const bool climbing = pressed_ && receiver.isAncestorOf(pressed_) && event.globalPosition() == start_;
    if (event.button() != Qt::LeftButton || climbing) {
      return false;
    }
    // Ends a drag whose release never arrived, at zero speed.
    finish({});
    taken_ = false;
    pressed_ = &receiver;
    start_ = last_ = event.globalPosition();
    speed_.reset();
    speed_.add(uptime(), start_);
    // Walking outwards puts the innermost view's gestures first, the order on which `offer`
    // relies.
    for (QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
      std::ranges::copy_if(gestures_, std::back_inserter(candidates_), [widget](const DragGesture* gesture) {
        return &gesture->view_ == widget && widget->isEnabled();
      });
    }
    offer([](const DragGesture& gesture) { return gesture.catches && gesture.catches(); });
    return taken_;
  }

  bool move(const QMouseEvent& event) {
    if (!event.buttons().testFlag(Qt::LeftButton) || (!active_ && candidates_.empty())) {
      return false;
    }
    // The same move arrives again for each receiver; only its first arrival may feed the speed and
    // `onMove`, but all get the same answer.
    if (std::exchange(last_, event.globalPosition()) == event.globalPosition()) {
      return taken_;
    }
    speed_.add(uptime(), last_);
    const QPointF way = last_ - start_;
    if (!taken_ && std::hypot(way.x(), way.y()) >= kDragThreshold) {
      // A way of (7, 4) is about 8.06 points long and horizontal; an exact diagonal counts as
      // vertical.
      const Qt::Orientation axis = std::abs(way.x()) > std::abs(way.y()) ? Qt::Horizontal : Qt::Vertical;
      offer([axis](const DragGesture& gesture) { return !gesture.wants || gesture.wants(axis); });
      // The offer is made once: if all refuse, a later turn of the finger does not bring the touch
      // back to them.
      candidates_.clear();
    }
    if (active_) {
      notify(active_->onMove, way);
    }
    return taken_;
  }

  bool release(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
      return false;
    }
    // `taken_` outlives this call, because the release comes first for the window and must still
    // be withheld from the widgets after it.
    finish(speed_.velocityAt(uptime()));
    return taken_;
  }

  void offer(const std::function<bool(const DragGesture&)>& accepts) {
    const auto taker = std::ranges::find_if(candidates_, [&](const DragGesture* gesture) { return accepts(*gesture); });
    if (taker == candidates_.end()) {
      return;
    }
    active_ = *taker;
    taken_ = true;
    // `cancelTouch` may destroy widgets, even the one that holds the gesture; hence the guarded
    // pointer, and the second look at `active_` after the loop.
    for (QPointer<QWidget> widget = pressed_; widget; widget = widget ? widget->parentWidget() : nullptr) {
      if (auto* view = dynamic_cast<View*>(widget.data())) {
        view->cancelTouch();
      }
    }
    if (active_) {
      notify(active_->onBegin, active_->view_.mapFromGlobal(start_));
    }
  }

  void finish(QPointF velocity) {
    pressed_.clear();
    candidates_.clear();
    // Cleared before the callback, so `isActive` is already false inside `onEnd` and a nested call
    // cannot end the drag twice.
    if (const DragGesture* ended = std::exchange(active_, nullptr)) {
      notify(ended->onEnd, velocity);
    }
  }

  std::vector<DragGesture*> gestures_;
  /// From the innermost view outwards.
  std::vector<DragGesture*> candidates_;
  DragGesture* active_ = nullptr;
  QPointer<QWidget> pressed_;
  QPointF start_;
  QPointF last_;
  VelocityTracker speed_;
  /// The present touch, or the last one, became a drag.
  bool taken_ = false;
};

DragGesture::DragGesture(View& view) : view_(view) {
  Router::instance().add(this);
}

DragGesture::~DragGesture() {
  Router::instance().remove(this);
}

bool DragGesture::isActive() const {
  return Router::instance().active() == this;
}

}  // namespace velora::ui

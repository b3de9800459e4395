#include <QGestureEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include "ui/map/map_view.h"

namespace velora::ui {
namespace {

// A flick carries the map as far as it would go at the release's speed in this time, easing out over twice as long.
constexpr double kCoastSec = 0.25;
// Slower than this, the finger was put down rather than flicked.
constexpr double kMinFlickPointsPerSec = 80;
// Two notches of the wheel are one zoom level.
constexpr double kWheelUnitsPerLevel = 240;
constexpr double kKeyStepPoints = 80;

MapViewport panned(MapViewport viewport, const QPointF& points) {
  viewport.moveTo(viewport.center() - points / viewport.zoomScale(), viewport.zoomScale());
  return viewport;
}

QPointF arrowDirection(int key) {
  return {static_cast<double>((key == Qt::Key_Right) - (key == Qt::Key_Left)),
          static_cast<double>((key == Qt::Key_Down) - (key == Qt::Key_Up))};
}

}  // namespace

void MapView::setUpDragging() {
  drag_.onBegin = [this](QPointF) {
    draggedSoFar_ = {};
    beginChange({false, true});
  };
  drag_.onMove = [this](QPointF translation) {
    // Code may have set a region since the last move, which ended the user's change.
    if (!isUserMoving()) {
      beginChange({false, true});
    }
    show(panned(viewport_, translation - std::exchange(draggedSoFar_, translation)));
  };
  drag_.onEnd = [this](QPointF velocity) {
    if (isUserMoving() && std::hypot(velocity.x(), velocity.y()) >= kMinFlickPointsPerSec) {
      glideTo(panned(viewport_, velocity * kCoastSec), {2 * kCoastSec, Curve::EaseOut});
    } else {
      endChange();
    }
  };
}

bool MapView::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    if (const auto* fingers =
            static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))) {
      pinch(fingers->state(), fingers->scaleFactor(), mapFromGlobal(fingers->centerPoint()));
      return true;
    }
  }
  // A touchpad's pinch.
  if (event->type() == QEvent::NativeGesture) {
    if (const auto* native = static_cast<QNativeGestureEvent*>(event); native->gestureType() == Qt::ZoomNativeGesture) {
      zoomBy(1 + native->value(), native->position(), false);
      return true;
    }
  }
  return View::event(event);
}

void MapView::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
  zoomBy(2, event->position(), true);
}

void MapView::wheelEvent(QWheelEvent* event) {
  zoomBy(std::exp2(event->angleDelta().y() / kWheelUnitsPerLevel), event->position(), false);
}

void MapView::keyPressEvent(QKeyEvent* event) {
  if (const QPointF direction = arrowDirection(event->key()); !direction.isNull()) {
    change([=](MapViewport& viewport) { viewport = panned(viewport, -direction * kKeyStepPoints); }, {true, true});
  } else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal || event->key() == Qt::Key_Minus) {
    // "=" is where "+" is without Shift.
    zoomBy(event->key() == Qt::Key_Minus ? 0.5 : 2, bounds().center(), true);
  } else {
    View::keyPressEvent(event);
  }
}

void MapView::zoomBy(double factor, const QPointF& about, bool animated) {
  change([=](MapViewport& viewport) { viewport.zoomAbout(about, factor); }, {animated, true});
}

void MapView::pinch(Qt::GestureState state, double factor, const QPointF& about) {
  if (state == Qt::GestureFinished || state == Qt::GestureCanceled) {
    endChange();
    return;
  }
  if (state == Qt::GestureStarted || !isUserMoving()) {
    beginChange({false, true});
  }
  MapViewport zoomed = viewport_;
  zoomed.zoomAbout(about, factor);
  show(zoomed);
}

}  // namespace velora::ui

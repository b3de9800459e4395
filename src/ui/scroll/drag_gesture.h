#pragma once

#include <functional>

#include <QPointF>

namespace velora::ui {

class View;

/// Lets a view take over a touch that began on it or on any of its subviews, once the finger has clearly moved. The
/// innermost view that wants the drag gets it, and the subview that was pressed gets `cancelTouch` and hears no more.
/// Hold it as a member of the view.
class DragGesture {
public:
  explicit DragGesture(View& view);
  ~DragGesture();
  DragGesture(const DragGesture&) = delete;
  DragGesture& operator=(const DragGesture&) = delete;

  /// Whether a drag that sets out along this axis is for this view. Unset, every drag is.
  std::function<bool(Qt::Orientation)> wants;
  /// Asked as the finger comes down; true takes the touch at once, as a finger that stops a moving list does.
  std::function<bool()> catches;

  /// With the place where the finger came down, in the view's coordinates.
  std::function<void(QPointF start)> onBegin;
  /// With the way covered since the finger came down.
  std::function<void(QPointF translation)> onMove;
  /// With the speed at the release, in points a second.
  std::function<void(QPointF velocity)> onEnd;

  bool isActive() const;

private:
  class Router;

  View& view_;
};

}  // namespace velora::ui

#pragma once

#include "ui/core/view.h"
#include "ui/scroll/scroll_physics.h"

namespace velora::ui {

/// The thin bar at the edge of a scroll view that shows, while the content moves, which part of it is in sight.
class ScrollIndicator : public View {
public:
  ScrollIndicator();

  /// Appears along the parent's edge, unless there is nothing to scroll.
  void showPosition(Qt::Orientation axis, double offset, ScrollRange range);
  void fade();
};

}  // namespace velora::ui

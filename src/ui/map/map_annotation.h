#pragma once

#include <functional>

#include "ui/core/view.h"
#include "ui/map/map_viewport.h"

namespace velora::ui {

/// A marked place. The map asks its delegate for a view when the place first comes into sight.
class MapAnnotation {
public:
  explicit MapAnnotation(MapCoordinate coordinate = {}, QString title = {})
      : title(std::move(title)), coordinate_(coordinate) {}
  virtual ~MapAnnotation() = default;

  QString title;

  MapCoordinate coordinate() const { return coordinate_; }
  /// Its view follows.
  void setCoordinate(MapCoordinate coordinate) {
    coordinate_ = coordinate;
    if (onMoved_) {
      onMoved_();
    }
  }

private:
  friend class MapView;

  MapCoordinate coordinate_;
  std::function<void()> onMoved_;
};

class MapAnnotationView : public View {
public:
  /// From the annotation's place to this view's centre.
  QPointF centerOffset;
};

}  // namespace velora::ui

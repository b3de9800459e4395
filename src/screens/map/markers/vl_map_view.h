#pragma once

#include "platform/tracked.h"
#include "ui/core/view.h"

namespace velora::screens {

class MapMarkerView;

class VLMapViewDelegate : public virtual platform::Tracked {
public:
  /// A touch began anywhere, on a marker too.
  virtual void mapViewTouched() = 0;
  virtual void markerViewTouched(MapMarkerView& marker) = 0;
  /// A touch that was neither a drag nor on a marker ended.
  virtual void touchesEnded() = 0;
};

/// Holds a map and the markers over it, and reports the touches on them without taking any.
class VLMapView : public ui::View {
public:
  platform::WeakRef<VLMapViewDelegate> delegate;

protected:
  void childEvent(QChildEvent* event) override;
  bool eventFilter(QObject* subview, QEvent* event) override;
};

}  // namespace velora::screens

/*
 * Listens to its child views through an event filter, which `childEvent` puts on each child as it
 * is added and takes off on removal, and tells the delegate of presses and releases.
 */
#include "screens/map/markers/vl_map_view.h"

#include <QChildEvent>

#include "screens/map/markers/map_marker_view.h"

namespace velora::screens {

void VLMapView::childEvent(QChildEvent* event) {
  if (event->added()) {
    event->child()->installEventFilter(this);
  } else if (event->removed()) {
    event->child()->removeEventFilter(this);
  }
}

bool VLMapView::eventFilter(QObject* subview, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && delegate) {
    delegate->mapViewTouched();
  } else if (event->type() == QEvent::MouseButtonRelease && delegate && !dynamic_cast<MapMarkerView*>(subview)) {
    delegate->touchesEnded();
  }
  // The child still has to handle the event itself, or markers could not be tapped.
  return false;
}

}  // namespace velora::screens

#pragma once

#include <QPointer>

#include "ui/core/tween.h"
#include "ui/map/base_layer.h"
#include "ui/map/map_annotation.h"
#include "ui/map/overlay_layer.h"
#include "ui/scroll/drag_gesture.h"

namespace velora::ui {

class MapView;

class MapViewDelegate : public virtual platform::Tracked {
public:
  /// The two come in pairs, around every change by the user, by code or by a resize; for a change that is not animated,
  /// before the call that makes it returns. A change that interrupts another ends that one first.
  virtual void regionWillChange(MapView& /*map*/, bool /*animated*/) {}
  virtual void regionDidChange(MapView& /*map*/, bool /*animated*/) {}

  virtual void willStartLoadingMap(MapView& /*map*/) {}
  virtual void didFinishLoadingMap(MapView& /*map*/) {}
  virtual void didFailLoadingMap(MapView& /*map*/) {}

  /// A new view, which the map takes over; null for none.
  virtual MapAnnotationView* viewForAnnotation(MapView& /*map*/, MapAnnotation& /*annotation*/) { return nullptr; }
};

/// A map that is dragged, and zoomed by wheel, pinch, double tap or the + and - keys. Views that lie over it and should
/// let those through are made touch-transparent.
class MapView : public View {
public:
  MapView();

  void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }
  /// A map that is not interactive leaves touches to what lies behind it.
  void setInteractive(bool interactive);
  /// Whether the change under way was made by the user.
  bool isUserMoving() const { return change_ && change_->byUser; }

  /// What is shown at this moment; it converts between points, map points and coordinates.
  const MapViewport& viewport() const { return viewport_; }
  MapRegion region() const { return viewport_.region(); }
  /// A map that has no size yet shows these as soon as it has one.
  void setRegion(const MapRegion& region, bool animated = false);
  void setRegion(const MapRegion& region, const QMarginsF& edgePadding, bool animated = false);
  void setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding = {}, bool animated = false);

  const std::vector<std::shared_ptr<MapOverlay>>& overlays() const { return overlayLayer_.overlays(); }
  /// Goes on top of the others.
  void addOverlay(std::shared_ptr<MapOverlay> overlay);
  void removeOverlay(const std::shared_ptr<MapOverlay>& overlay);
  /// For an overlay whose look has changed.
  void redrawOverlays();

  std::vector<std::shared_ptr<MapAnnotation>> annotations() const;
  /// Later ones lie over earlier ones.
  void addAnnotation(std::shared_ptr<MapAnnotation> annotation);
  void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);

  QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }

protected:
  void draw(QPainter& painter) override;
  void layoutSubviews() override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  using Adjustment = std::function<void(MapViewport&)>;

  struct Change {
    bool animated;
    bool byUser;
  };

  struct Marker {
    std::shared_ptr<MapAnnotation> annotation;
    std::optional<QPointer<MapAnnotationView>> view;
  };

  void change(const Adjustment& adjust, Change kind);
  void beginChange(Change kind);
  void endChange();
  void show(const MapViewport& viewport);
  void glideTo(const MapViewport& target, Timing timing);
  void placeMarkers();
  void drawCredit(QPainter& painter) const;

  void setUpDragging();
  void zoomBy(double factor, const QPointF& about, bool animated);
  void pinch(Qt::GestureState state, double factor, const QPointF& about);

  MapViewport viewport_;
  Adjustment awaitingSize_;
  std::optional<Change> change_;
  platform::WeakRef<MapViewDelegate> delegate_;
  BaseLayer baseLayer_;
  OverlayLayer overlayLayer_;
  std::vector<Marker> markers_;
  DragGesture drag_{*this};
  QPointF draggedSoFar_;
  Tween glide_;
  platform::Lifetime lifetime_;
};

}  // namespace velora::ui

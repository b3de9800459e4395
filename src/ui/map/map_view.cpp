/*
 * Keeps one viewport and takes a new region through a single path: the delegate hears of the
 * change, a copy of the viewport is adjusted, and the copy is shown at once or glided to. Showing
 * a viewport stores it, asks the base layer to load, places the markers and asks for a repaint.
 * Painting goes from tiles to overlays to the credit. A region set before the map has a size waits
 * for the layout that brings one.
 */
#include "ui/map/map_view.h"

#include <QPainter>

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

// A marker this far outside may still reach into the map.
constexpr double kMarkerReachPoints = 64;
constexpr double kCreditFontSize = 9;
constexpr double kCreditPadding = 3;

}  // namespace

MapView::MapView() {
  setAccessibleName(platform::localized(u"Map"_s));
  setBackgroundColor(theme::kSurface);
  setInteractive(true);
  setUpDragging();
  grabGesture(Qt::PinchGesture);
  baseLayer_.onTileArrived = [this] { update(); };
  baseLayer_.onLoadingStarted = [this] {
    if (delegate_) {
      delegate_->willStartLoadingMap(*this);
    }
  };
  baseLayer_.onLoadingEnded = [this](bool anyFailed) {
    if (delegate_) {
      anyFailed ? delegate_->didFailLoadingMap(*this) : delegate_->didFinishLoadingMap(*this);
    }
  };
}

void MapView::setInteractive(bool interactive) {
  setTouchTransparent(!interactive);
  setFocusPolicy(interactive ? Qt::TabFocus : Qt::NoFocus);
  // Nothing on the screen says that the keys move it.
  setAccessibleDescription(interactive ? platform::localized(u"The arrow keys move the map, and + and - zoom it."_s)
                                       : QString());
}

void MapView::setRegion(const MapRegion& region, bool animated) {
  setRegion(region, QMarginsF(), animated);
}

void MapView::setRegion(const MapRegion& region, const QMarginsF& edgePadding, bool animated) {
  // Captured by value, because the adjustment may be kept until the map has a size.
  change([=](MapViewport& viewport) { viewport.setRegion(region, edgePadding); }, {animated, false});
}

void MapView::setVisibleMapRect(const QRectF& mapRect, const QMarginsF& edgePadding, bool animated) {
  change([=](MapViewport& viewport) { viewport.setVisibleMapRect(mapRect, edgePadding); }, {animated, false});
}

void MapView::addOverlay(std::shared_ptr<MapOverlay> overlay) {
  overlayLayer_.add(std::move(overlay));
  update();
}

void MapView::removeOverlay(const std::shared_ptr<MapOverlay>& overlay) {
  overlayLayer_.remove(overlay.get());
  update();
}

void MapView::redrawOverlays() {
  overlayLayer_.forgetTiles();
  update();
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const {
  std::vector<std::shared_ptr<MapAnnotation>> annotations;
  std::ranges::transform(markers_, std::back_inserter(annotations), &Marker::annotation);
  return annotations;
}

void MapView::addAnnotation(std::shared_ptr<MapAnnotation> annotation) {
  // Adding an annotation again moves it to the end and drops its old view, rather than listing it
  // twice.
  removeAnnotation(annotation);
  // Guarded, because the annotation is shared and may outlive the map. It holds one such callback,
  // so it reports its moves to the map it was last added to.
  annotation->onMoved_ = lifetime_.guard([this] { placeMarkers(); });
  markers_.push_back({std::move(annotation)});
  placeMarkers();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
  const auto marker = std::ranges::find(markers_, annotation, &Marker::annotation);
  if (marker == markers_.end()) {
    return;
  }
  if (MapAnnotationView* view = marker->view.value_or(nullptr)) {
    view->discard();
  }
  markers_.erase(marker);
}

void MapView::draw(QPainter& painter) {
  const bool showsImagery = baseLayer_.draw(painter, viewport_);
  overlayLayer_.draw(painter, viewport_, devicePixelRatioF());
  if (showsImagery) {
    drawCredit(painter);
  }
}

void MapView::layoutSubviews() {
  // Taken out first, since `change` puts it back if the size is still empty. With nothing waiting,
  // an adjustment that does nothing still loads tiles and places markers for the new size.
  const Adjustment awaited = std::exchange(awaitingSize_, nullptr);
  viewport_.setSize(size());
  change(awaited ? awaited : [](MapViewport&) {}, {false, false});
}

void MapView::change(const Adjustment& adjust, Change kind) {
  if (viewport_.size().isEmpty()) {
    // Only the latest adjustment is kept, and the delegate hears nothing until it is carried out.
    awaitingSize_ = adjust;
    return;
  }
  beginChange(kind);
  MapViewport target = viewport_;
  adjust(target);
  if (kind.animated) {
    glideTo(target, theme::kTransitionSec);
  } else {
    show(target);
    endChange();
  }
}

void MapView::beginChange(Change kind) {
  // Ends a glide that is under way where it has got to, so that the delegate hears the end of one
  // change before the start of the next.
  endChange();
  change_ = kind;
  if (delegate_) {
    delegate_->regionWillChange(*this, kind.animated);
  }
}

void MapView::endChange() {
  glide_.stop();
  // Cleared before the delegate is called, so that a region set from within `regionDidChange` does
  // not report the same end again. Without a change under way, nothing is reported.
  if (const auto ended = std::exchange(change_, std::nullopt); ended && delegate_) {
    delegate_->regionDidChange(*this, ended->animated);
  }
}

void MapView::show(const MapViewport& viewport) {
  viewport_ = viewport;
  baseLayer_.load(viewport_);
  placeMarkers();
  update();
}

void MapView::glideTo(const MapViewport& target, Timing timing) {
  const auto step = [this, start = viewport_, target](double progress) {
    // Evenly through the zoom levels rather than through the scales, which would seem to rush at one end.
    const double zoomScale = start.zoomScale() * std::pow(target.zoomScale() / start.zoomScale(), progress);
    MapViewport between = target;
    between.moveTo(mix(start.center(), target.center(), progress), zoomScale);
    // The last step shows the target itself, free of the rounding in the steps between.
    show(progress == 1 ? target : between);
  };
  glide_.start(timing, step, [this] { endChange(); });
}

void MapView::placeMarkers() {
  const QRectF reach =
      bounds().adjusted(-kMarkerReachPoints, -kMarkerReachPoints, kMarkerReachPoints, kMarkerReachPoints);
  bool madeView = false;
  for (Marker& marker : markers_) {
    const QPointF point = viewport_.pointForCoordinate(marker.annotation->coordinate());
    const bool inSight = !viewport_.size().isEmpty() && reach.contains(point);
    // An empty `view` means that the delegate has not been asked; a null one means that it gave
    // none, and it is not asked again.
    if (inSight && !marker.view && delegate_) {
      marker.view = delegate_->viewForAnnotation(*this, *marker.annotation);
      madeView = true;
    }
    MapAnnotationView* view = marker.view.value_or(nullptr);
    if (!view) {
      continue;
    }
    // Added anew from the first new view on, which keeps the views in the order of their annotations.
    if (madeView) {
      // If A and C have views and B comes into sight, B and then C are added, which leaves A, B,
      // C.
      addSubview(view);
    }
    // Out of sight a view is hidden but kept, ready for when its place returns.
    view->setVisible(inSight);
    if (inSight) {
      withoutAnimation([&] { view->setCenter(point + view->centerOffset); });
    }
  }
}

void MapView::drawCredit(QPainter& painter) const {
  // Reached only after imagery was drawn, which takes a source, so there is one to ask.
  const QString credit = MapTileSource::shared().credit();
  if (credit.isEmpty()) {
    return;
  }
  painter.setFont(theme::font(kCreditFontSize));
  // Measured after the font is set, since the painter measures with its current font. The plate is
  // 3 points wider than the text on either side and then moves, at that size, into the corner.
  QRectF plate = painter.boundingRect(bounds(), credit).adjusted(-kCreditPadding, 0, kCreditPadding, 0);
  plate.moveBottomRight(bounds().bottomRight());
  painter.fillRect(plate, theme::kScrim);
  painter.setPen(theme::kText);
  painter.drawText(plate, Qt::AlignCenter, credit);
}

}  // namespace velora::ui

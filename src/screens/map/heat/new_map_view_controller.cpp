/*
 * Shows a run's route full screen and switches between a plain line and a heat map. One delegate
 * for each style holds its own copy of the points, and the current one supplies the map's
 * contents. A switch takes the old style's contents off, makes the other delegate current and then
 * updates the legend. The region and the speeds are known only once a delegate has added its
 * route, so they are read after that.
 */
#include "screens/map/heat/new_map_view_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/drawing/pace_colors.h"
#include "screens/map/map_chrome.h"
#include "screens/map/map_points_provider.h"
#include "screens/map/pace_legend_view.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/segmented_control.h"

namespace velora::screens {

void NewMapViewController::viewDidLoad() {
  const RoutePoints points = MapPointsProvider::pointsFromFile(gpxFileName_);
  runPointsDelegate_.emplace(points);
  runSpeedDelegate_.emplace(points);

  ui::NavigationBar* bar = addRouteBar(
      view(), [this] { dismiss(); }, [this] { centerMap(true); });
  // Without pace information there is a single segment and no action, so the heat map cannot be
  // chosen.
  bar->setTitleView(MapPointsProvider::pointsHavePaceInfo(points)
                        ? makeRouteStyleControl([this](bool showsPace) { switchedSegment(showsPace); })
                        : new ui::SegmentedControl({platform::localized(u"Distance"_s)}));
  mapView_ = view().add<ui::MapView>(frameBelowRouteBar(view()));
  mapView_->setObjectName(u"mapView"_s);
  mapView_->setAutoresizing(ui::Flexible::Size);
  paceView_ = view().add<PaceLegendView>(
      QRectF(mapView_->frame().topLeft(), QSizeF(view().width(), PaceLegendView::kHeight)), heatMapColorForRatio);
  paceView_->hide();
  // This must come before centering, which reads the current delegate and does nothing while that
  // has no region.
  makeCurrent(*runPointsDelegate_);
  centerMap(false);
}

void NewMapViewController::switchedSegment(bool showsPace) {
  HeatMapDelegate& chosen = showsPace ? static_cast<HeatMapDelegate&>(*runSpeedDelegate_) : *runPointsDelegate_;
  // Adding the same style again would put a second set of its lines and markers on the map.
  if (currentDelegate_ == &chosen) {
    return;
  }
  // This has to happen while the old delegate is still current, since it alone knows what it
  // added. The start and end markers are not in its lists and stay.
  for (const auto& annotation : currentDelegate_->annotationsToBeRemoved()) {
    mapView_->removeAnnotation(annotation);
  }
  for (const auto& overlay : currentDelegate_->overlaysToBeRemoved()) {
    mapView_->removeOverlay(overlay);
  }
  makeCurrent(chosen);
  if (showsPace) {
    // The bounds are worked out while the route is added, so before `makeCurrent` they would be
    // out of date or still 0.
    paceView_->setSpeeds(runSpeedDelegate_->maxSpeed(), runSpeedDelegate_->minSpeed());
  }
  paceView_->setVisible(showsPace);
  analytics::trackPageName(showsPace ? u"summary>route_info>pace_new"_s : u"summary>route_info>distance_new"_s);
}

void NewMapViewController::makeCurrent(HeatMapDelegate& delegate) {
  currentDelegate_ = &delegate;
  mapView_->setDelegate(&delegate);
  delegate.addAnnotationsToMapView(*mapView_);
}

void NewMapViewController::centerMap(bool animated) {
  if (const auto& region = currentDelegate_->region()) {
    mapView_->setRegion(*region, kRoutePadding, animated);
  }
}

}  // namespace velora::screens

/*
 * Draws a run's route, its start and end markers and its distance numbers on a map view, from one
 * of two sources. While recording, `snapshots` is the source and each call adds only what is new;
 * otherwise `pointsArray` is drawn afresh and the map is moved to fit it. `showMapOfType` picks
 * the source and sets the type and flags that the drawing methods read. The members for
 * annotations and polylines mirror what has been put on the map, so they must change together with
 * it.
 */
#include "screens/map/velora_map_view.h"

#include "model/settings/calculations.h"
#include "platform/text.h"
#include "screens/map/drawing/pace_colors.h"
#include "screens/map/drawing/route_shapes.h"
#include "screens/map/map_chrome.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

// More colours than this cannot be told apart on one screen.
constexpr size_t kMaxPaceLines = 300;

ui::MapCoordinate coordinateOf(const engine::ActivitySnapshot& snapshot) {
  return {snapshot.latitudeDegrees, snapshot.longitudeDegrees};
}

}  // namespace

VeloraMapView::VeloraMapView() : mapView_(add<ui::MapView>(bounds())), darkOverlay_(makeDarkOverlay()) {
  setObjectName(u"veloraMapView"_s);
  mapView_->setAutoresizing(ui::Flexible::Size);
  mapView_->setDelegate(this);
}

void VeloraMapView::showMapOfType(RouteMapType type, bool showStartEndAnnotations, bool showMileAnnotations) {
  setShouldShowStartAnnotation(showStartEndAnnotations);
  shouldShowMileAnnotations_ = showMileAnnotations;
  if (isLive()) {
    // A live route is drawn plain, whatever type was asked for.
    setMapType(RouteMapType::Distance);
    setShouldShowEndAnnotation(showStartEndAnnotations);
    addRouteAndMileAnnotationsFromActivitySnapshots();
  } else if (hasStoredRoute()) {
    // Must come before the drawing, which reads `mapType_` both to split the route and to colour
    // it.
    setMapType(type);
    setShouldShowEndAnnotation(showStartEndAnnotations);
    addRouteAndMileAnnotations();
  }
}

void VeloraMapView::setMapType(RouteMapType type) {
  mapType_ = type;
  if (type == RouteMapType::Pace) {
    analytics::trackPageName(u"summary>route_info>pace_new"_s);
    mapView_->addOverlay(darkOverlay_);
  } else {
    analytics::trackPageName(u"summary>route_info>distance_new"_s);
    mapView_->removeOverlay(darkOverlay_);
  }
}

void VeloraMapView::setShouldShowStartAnnotation(bool shows) {
  shows ? addStartAnnotation() : removeAnnotation(startAnnotation_);
}

void VeloraMapView::setShouldShowEndAnnotation(bool shows) {
  shows ? addEndAnnotation() : removeAnnotation(endAnnotation_);
}

void VeloraMapView::centerMap(bool animated) {
  // Set before the region changes, so that `regionWillChange` finds it when the map reports the
  // move.
  regionChangeFromCode_ = true;
  mapView_->setRegion(region, edgePadding, animated);
}

void VeloraMapView::regionWillChange(ui::MapView& /*map*/, bool /*animated*/) {
  // Uses the flag up: one reported move is put down to `centerMap`, and the next without a new
  // call counts as a foreign one and ends tracking.
  if (!std::exchange(regionChangeFromCode_, false)) {
    isTracking = false;
  }
}

ui::MapAnnotationView* VeloraMapView::viewForAnnotation(ui::MapView& /*map*/, ui::MapAnnotation& annotation) {
  return VLMapAnnotationView::forAnnotation(annotation);
}

void VeloraMapView::addStartAnnotation() {
  // A start marker stays where it was first put, so repeated live updates cost nothing here.
  if (startAnnotation_) {
    return;
  }
  if (isLive()) {
    placeAnnotation(startAnnotation_, AnnotationType::Start, coordinateOf(snapshots.front()));
  } else if (hasStoredRoute()) {
    placeAnnotation(startAnnotation_, AnnotationType::Start, pointsArray.front().coordinate);
  } else {
    showRouteMissingAlert();
  }
}

// Unlike the start, this stays silent when there is no route, so asking for both shows one alert
// rather than two.
void VeloraMapView::addEndAnnotation() {
  if (isLive()) {
    placeAnnotation(endAnnotation_, AnnotationType::UserLocation, coordinateOf(snapshots.back()));
  } else if (hasStoredRoute()) {
    placeAnnotation(endAnnotation_, AnnotationType::End, pointsArray.back().coordinate);
  }
}

// Moves a marker of the same type in place, as on each live update of the runner's position.
// Another type needs another picture, so when a finished run replaces a live one, `UserLocation`
// is removed and `End` is made anew.
void VeloraMapView::placeAnnotation(Annotation& annotation, AnnotationType type, ui::MapCoordinate coordinate) {
  if (annotation && annotation->annotationType() == type) {
    annotation->setCoordinate(coordinate);
    return;
  }
  removeAnnotation(annotation);
  annotation = std::make_shared<VLMapAnnotation>(type, coordinate);
  mapView_->addAnnotation(annotation);
}

void VeloraMapView::removeAnnotation(Annotation& annotation) {
  // Empties the caller's member in the same step, so a later `placeAnnotation` makes a new marker
  // instead of moving one that is off the map.
  mapView_->removeAnnotation(std::exchange(annotation, nullptr));
}

// Needs at least two points, which `showMapOfType` checks: for an empty route `count - 1` would
// wrap round to a huge number.
void VeloraMapView::addRouteAndMileAnnotations() {
  // `polylines_` is already empty while the old lines are taken off, ready for the new ones below.
  for (const auto& line : std::exchange(polylines_, {})) {
    mapView_->removeOverlay(line);
  }
  const size_t count = pointsArray.size();
  // For 900 points the step is 900 / 300 + 1 = 4 when coloured by pace. Otherwise it is 899, the
  // number of steps between all the points, as a plain route needs no split. The added 1 keeps the
  // step above zero for routes of fewer than 300 points.
  const auto stretches =
      stretchesOf(pointsArray, mapType_ == RouteMapType::Pace ? count / kMaxPaceLines + 1 : count - 1);
  for (size_t index = 0; index < stretches.size(); ++index) {
    addPolyline(routeLine(stretches[index], colorOfLine(index, stretches.size())));
  }
  // The numbers do not depend on the map type, so once made they are kept when the route is drawn
  // again.
  if (shouldShowMileAnnotations_ && mileAnnotations_.empty()) {
    for (Annotation& annotation : distanceAnnotations(coveredBy(stretches), model::metersPerCurrentUnits())) {
      addMileAnnotation(std::move(annotation));
    }
  }
  region = regionFitting(coveredBy(stretches));
  mapView_->setRegion(region, edgePadding);
}

void VeloraMapView::addRouteAndMileAnnotationsFromActivitySnapshots() {
  for (size_t index = polylines_.size() + 1; index < snapshots.size(); ++index) {
    const ui::MapCoordinate reached = coordinateOf(snapshots[index]);
    const std::array<GPXPoint, 2> ends{{{coordinateOf(snapshots[index - 1])}, {reached}}};
    addPolyline(routeLine(ends, kPlainRouteColor));
    const int units = model::truncatedToInt(model::distanceInCurrentUnits(snapshots[index].cumulative.distanceMeters));
    // By the last number rather than by the count, which lags behind after a long gap in the signal.
    const int unitsMarked = mileAnnotations_.empty() ? 0 : mileAnnotations_.back()->title.toInt();
    // At most one number is added per snapshot. If the distance jumps from 2.9 to 4.1 units, 4 is
    // marked and 3 is left out; at 4.5 nothing is added, as 4 is already marked.
    if (shouldShowMileAnnotations_ && units > unitsMarked) {
      addMileAnnotation(std::make_shared<VLMapAnnotation>(AnnotationType::Distance, reached, QString::number(units)));
    }
  }
}

void VeloraMapView::addPolyline(std::shared_ptr<ui::MapPolyline> line) {
  mapView_->addOverlay(line);
  polylines_.push_back(std::move(line));
}

void VeloraMapView::addMileAnnotation(Annotation annotation) {
  mapView_->addAnnotation(annotation);
  mileAnnotations_.push_back(std::move(annotation));
  // The end, or the runner, must not disappear under a number.
  if (endAnnotation_) {
    mapView_->addAnnotation(endAnnotation_);
  }
}

QColor VeloraMapView::colorOfLine(size_t index, size_t lineCount) const {
  // A single line has no progress along the route, and the division below would be by zero.
  if (mapType_ != RouteMapType::Pace || lineCount < 2) {
    return kPlainRouteColor;
  }
  const float progress = static_cast<float>(index) / (lineCount - 1);
  const GPXPoint& point = pointsArray[static_cast<size_t>(progress * (pointsArray.size() - 1))];
  return routeMapColorForRatio(static_cast<float>(point.speedPercentile));
}

}  // namespace velora::screens

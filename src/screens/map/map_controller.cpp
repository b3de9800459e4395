/*
 * Shows a recording's route on a map beneath stacked views: a tint, the drawn route, markers, a
 * legend and a bubble. Monitor snapshots, the recording's own updates and finished region changes
 * lead to render, which fits the shared display context to the map's region and then places the
 * views. While tracking_ is set, a monitor snapshot asks for a new region instead, and
 * regionDidChange renders once the map has moved. The views exist only from viewDidLoad on, so
 * code that may run earlier has to load the view or check for it.
 */
#include "screens/map/map_controller.h"

#include "model/settings/calculations.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/map/map_chrome.h"
#include "screens/map/map_overlay_view.h"
#include "screens/map/markers/map_bubble_view.h"
#include "screens/map/markers/map_marker_view.h"
#include "screens/map/pace_legend_view.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/segmented_control.h"
#include "ui/shell/status_bar.h"
#include "ui/shell/window.h"

namespace velora::screens {
namespace {

using platform::localized;

constexpr ui::MapRegion kWorldRegion{{0, 0}, {90, 180}};
constexpr double kNeighbourhoodMeters = 1000;
constexpr double kMetersPerDegree = 111'320;
constexpr QColor kTintColor{0, 0, 0, 102};

ui::MapRegion neighbourhoodOf(ui::MapCoordinate place) {
  const double degrees = kNeighbourhoodMeters / kMetersPerDegree;
  return {place, {degrees, degrees / std::cos(qDegreesToRadians(place.latitude))}};
}

ui::MapCoordinate coordinateOf(const engine::ActivitySnapshot& snapshot) {
  return {snapshot.latitudeDegrees, snapshot.longitudeDegrees};
}

QPointF pointOf(engine::ViewPoint point) {
  return {point.x, point.y};
}

template <typename T>
T* addLayer(ui::View& parent, const QString& name) {
  T* layer = parent.add<T>(parent.bounds());
  layer->setObjectName(name);
  layer->setAutoresizing(ui::Flexible::Size);
  return layer;
}

MapMarkerView* addMarker(ui::View& parent, const MarkerArt& art, const QString& name) {
  auto* marker = new MapMarkerView(art);
  marker->setObjectName(name);
  parent.addSubview(marker);
  return marker;
}

}  // namespace

MapController::MapController(std::shared_ptr<engine::ActivityRecording> recording, bool inProgress)
    : Screen(localized(u"Route Info"_s)), recording_(std::move(recording)), inProgress_(inProgress) {}

std::shared_ptr<ui::NavigationStack> MapController::navControllerWithRecording(
    std::shared_ptr<engine::ActivityRecording> recording, bool inProgress) {
  const auto controller = std::make_shared<MapController>(std::move(recording), inProgress);
  ui::NavigationBar& bar = controller->navigationBar();
  // The handlers hold a plain pointer: a shared one, kept in the controller's own bar, would stop
  // the controller from ever being freed.
  bar.setLeftItem(
      ui::BarItem{localized(u"Done"_s), [self = controller.get()] { self->dismiss(); }, ui::BarItem::Role::Cancel});
  bar.setRightItem(locateItem([self = controller.get()] { self->enableTracking(); }));
  auto stack = std::make_shared<ui::NavigationStack>(controller);
  stack->setBarColor(ui::theme::kBackground);
  return stack;
}

void MapController::updateWithMonitorSnapshot(const engine::ActivitySnapshot& snapshot, const QString& title,
                                              const QString& spokenTitle) {
  // Loads the view if need be, since positionMarker_ is null until viewDidLoad has run.
  view();
  setTitle(title);
  navigationBar().setSpokenTitle(spokenTitle);
  positionMarker_->coordinate = coordinateOf(snapshot);
  validPosition_ = snapshot.locationUpdateTimeUtcSec > 0;
  if (tracking_) {
    setSuggestedMapRegion();
  } else {
    render();
  }
}

void MapController::enableTracking() {
  // Moves the map only when tracking was off. Before the view is loaded just the flag changes, and
  // viewWillAppear sets the region later.
  if (!std::exchange(tracking_, true) && isViewLoaded()) {
    setSuggestedMapRegion();
  }
}

void MapController::viewDidLoad() {
  // The context must exist before addLayers, which hands it to the overlay. It stays null without
  // a recording, and hasRoute is then false.
  displayContext_ = recording_ ? recording_->createDisplayContext() : nullptr;
  // Has to precede updateRecordingInfo, whose loop would never end with a scale of 0 and a
  // distance above it.
  distanceMarkerScale_ = model::metersPerCurrentUnits();
  addLayers();
  addMarkers();
  // Only a run in progress may lack a recording, so that of a finished one is read without a
  // check.
  if (!inProgress_) {
    endMarker_->updateWithTitle(localized(u"FINISH"_s), recording_->getSummary());
    navigationBar().setTitleView(makeRouteStyleControl([this](bool showsPace) { switchedSegment(showsPace); }));
  }
  observeLifeCycle();
  updateRecordingInfo();
  // The delegates come last, since the callbacks use the overlay and the markers.
  container_->delegate = static_cast<VLMapViewDelegate*>(this);
  mapView_->setDelegate(this);
}

void MapController::addLayers() {
  container_ = addLayer<VLMapView>(view(), u"mapContainer"_s);
  mapView_ = addLayer<ui::MapView>(*container_, u"mapView"_s);
  // Lies between the map and the route, so that it dims the map but not the route's colours.
  tintView_ = addLayer<ui::View>(*container_, u"tintView"_s);
  tintView_->setBackgroundColor(kTintColor);
  tintView_->setTouchTransparent(true);
  tintView_->hide();
  overlayView_ = addLayer<MapOverlayView>(*container_, u"overlayView"_s);
  overlayView_->recordingDisplayContext = displayContext_;
  legendView_ = container_->add<PaceLegendView>(QRectF(0, 0, view().width(), PaceLegendView::kHeight));
  legendView_->hide();
}

void MapController::addMarkers() {
  startMarker_ = addMarker(*container_, kStartMarkerArt, u"startMarker"_s);
  endMarker_ = addMarker(*container_, kEndMarkerArt, u"endMarker"_s);
  positionMarker_ = addMarker(*container_, kPositionMarkerArt, u"positionMarker"_s);
  // Raised so that the markers pass beneath the legend; the bubble is added afterwards and lies
  // above both.
  legendView_->raise();
  bubbleView_ = new MapBubbleView;
  container_->addSubview(bubbleView_);
}

void MapController::observeLifeCycle() {
  if (platform::Device::current().facts().isMultitaskingSupported) {
    observations_.add(platform::kApplicationDidEnterBackground, [this] { inBackground_ = true; });
    observations_.add(platform::kApplicationWillEnterForeground, [this] {
      // Cleared first, or render would return at once. Background updates still change coordinates
      // and add distance markers, so one render catches up.
      inBackground_ = false;
      render();
    });
  }
}

void MapController::viewWillAppear(bool /*animated*/) {
  VELORA_ASSERT(!recording_ || recording_->updates().mode() == engine::IntervalReferenceMode::ActiveDuration,
                "the route map needs updates by active duration");
  if (!inProgress_) {
    loadSpeeds();
  }
  tracking_ = true;
  setSuggestedMapRegion();
}

void MapController::viewDidAppear(bool /*animated*/) {
  if (inProgress_ && recording_) {
    recording_->updates().setDelegate(this);
  } else if (!inProgress_ && !hasRoute()) {
    showRouteMissingAlert();
  }
}

void MapController::viewWillDisappear(bool /*animated*/) {
  // Gives up the delegate only if it is still this screen, so that another one set in the meantime
  // keeps its updates.
  if (recording_ && recording_->updates().delegate() == this) {
    recording_->updates().setDelegate(nullptr);
  }
  // The map may be gone before its tiles have come.
  setLoadingMap(false);
}

void MapController::loadSpeeds() {
  std::vector<float> speeds;
  for (const engine::ActivitySnapshot& snapshot : recording_->getSnapshotsByDuration(
           engine::SnapshotResolution::TenSeconds, 0, recording_->getSummary().durationSec)) {
    speeds.push_back(static_cast<float>(snapshot.speedMetersPerSec));
  }
  overlayView_->speedProfile = SpeedProfile::of(std::move(speeds));
  legendView_->setSpeeds(overlayView_->speedProfile.maxSpeed, overlayView_->speedProfile.minSpeed);
}

void MapController::switchedSegment(bool showsPace) {
  analytics::trackPageName(showsPace ? u"summary>route_info>pace"_s : u"summary>route_info>distance"_s);
  tintView_->setVisible(showsPace);
  legendView_->setVisible(showsPace);
  overlayView_->speedColoring = showsPace;
  render();
}

void MapController::regionWillChange(ui::MapView& map, bool /*animated*/) {
  // The wheel and the keys move the map without a touch.
  if (map.isUserMoving()) {
    tracking_ = false;
  }
  // From here to regionDidChange the route and the markers stay hidden, as their places fit only
  // the old region. A render in between keeps them hidden.
  regionChanging_ = true;
  updateOverlayVisibility();
}

void MapController::regionDidChange(ui::MapView& /*map*/, bool /*animated*/) {
  regionChanging_ = false;
  render();
}

void MapController::willStartLoadingMap(ui::MapView& /*map*/) {
  // Counts as loading only while the screen shows; a start after viewWillDisappear would otherwise
  // turn the indicator on again.
  setLoadingMap(isShowing());
}

void MapController::didFinishLoadingMap(ui::MapView& /*map*/) {
  setLoadingMap(false);
}

void MapController::didFailLoadingMap(ui::MapView& /*map*/) {
  setLoadingMap(false);
}

void MapController::setLoadingMap(bool loading) {
  // The window is tested first, so without one loadingMap_ keeps its value. The status bar hears
  // only of changes: false, then true, true, false makes two calls.
  if (ui::Window* window = ui::Window::current(); window && std::exchange(loadingMap_, loading) != loading) {
    window->statusBar().setShowsNetworkActivity(loading, this);
  }
}

void MapController::markerViewTouched(MapMarkerView& marker) {
  touchedMarker_ = touchedMarker_ == &marker ? nullptr : &marker;
  render();
}

void MapController::touchesEnded() {
  touchedMarker_ = nullptr;
  updateOverlayVisibility();
}

void MapController::activityRecordingDidUpdateWithSnapshot(engine::ActivityRecording& /*recording*/,
                                                           const engine::ActivitySnapshot& snapshot) {
  positionMarker_->coordinate = coordinateOf(snapshot);
  updateRecordingInfo();
  render();
}

void MapController::setSuggestedMapRegion() {
  // The whole route comes first, then the surroundings of the position, then the world.
  // Coordinates 0, 0 count as no position, but one of them alone may be 0, as on the equator.
  const ui::MapCoordinate position = positionMarker_->coordinate;
  if (hasRoute()) {
    mapView_->setRegion(displayContext_->suggestRegion(mapSize()));
  } else if (position.latitude != 0 || position.longitude != 0) {
    mapView_->setRegion(neighbourhoodOf(position));
  } else {
    mapView_->setRegion(kWorldRegion);
  }
}

void MapController::updateRecordingInfo() {
  const double meters = hasRoute() ? recording_->getSummary().distanceMeters : 0;
  // The number is kept between calls, so a call adds only new markers. At a scale of 1000 and 3200
  // metres, markers 1 to 3 are made and 4 waits; at exactly 3000, marker 3 waits too. A number
  // whose snapshot lacks a location is passed over for good.
  for (; nextMarkerNumber_ * distanceMarkerScale_ < meters; ++nextMarkerNumber_) {
    const auto snapshot = recording_->getSnapshotAtDistance(nextMarkerNumber_ * distanceMarkerScale_);
    if (snapshot && snapshot->locationUpdateTimeUtcSec > 0) {
      auto* marker = new MapDistanceMarkerView(QString::number(nextMarkerNumber_), coordinateOf(*snapshot));
      container_->addSubview(marker);
      // Without this, a marker made during the run would lie over the legend and the bubble.
      marker->stackUnder(endMarker_);
      distanceMarkers_.push_back(marker);
    }
  }
}

void MapController::updateOverlayVisibility() {
  const bool showsRoute = !regionChanging_ && hasRoute();
  overlayView_->setVisible(!regionChanging_);
  for (MapMarkerView* marker : distanceMarkers_) {
    marker->setVisible(showsRoute && !overlayView_->speedColoring);
  }
  startMarker_->setVisible(showsRoute);
  endMarker_->setVisible(showsRoute && !inProgress_);
  positionMarker_->setVisible(!regionChanging_ && validPosition_ && inProgress_);
  bubbleView_->setVisible(!regionChanging_ && touchedMarker_);
}

void MapController::render() {
  if (inBackground_) {
    return;
  }
  updateOverlayVisibility();
  if (displayContext_) {
    // Every time, since all who draw this recording share the context.
    displayContext_->setViewport(mapView_->region(), {{}, mapSize()});
    // The context gives these points for the viewport just set, so the order matters.
    startMarker_->updateCenterWithPoint(pointOf(displayContext_->firstLocation()));
    endMarker_->updateCenterWithPoint(pointOf(displayContext_->lastLocation()));
  }
  positionMarker_->updateCenterWithMapView(*mapView_);
  for (MapMarkerView* marker : distanceMarkers_) {
    marker->updateCenterWithMapView(*mapView_);
  }
  // Comes after the markers have moved, because the bubble copies its marker's place.
  if (touchedMarker_) {
    bubbleView_->attachTo(*touchedMarker_);
  }
  overlayView_->render();
}

engine::ViewSize MapController::mapSize() const {
  return {static_cast<float>(mapView_->width()), static_cast<float>(mapView_->height())};
}

}  // namespace velora::screens

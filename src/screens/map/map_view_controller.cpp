/*
 * Presents a route either from fixed points or from a recording. viewDidLoad builds the bar, the
 * map and the legend and then picks the source, with points going before the recording, so both
 * must be set before the view loads. Later snapshots come through updateWithSnapshot, which
 * extends the map's list and moves the map only while it is tracking.
 */
#include "screens/map/map_view_controller.h"

#include "engine/recording/activity_recording.h"
#include "screens/map/drawing/pace_colors.h"
#include "screens/map/map_chrome.h"
#include "screens/map/map_points_provider.h"
#include "screens/map/pace_legend_view.h"
#include "screens/map/velora_map_view.h"
#include "ui/controls/segmented_control.h"

namespace velora::screens {
namespace {

// A weaker signal would make the live route jump about.
constexpr double kMinLiveSignalStrength = 0.5;

}  // namespace

bool MapViewController::canShowPace() const {
  // With a recording set the answer is no, even when there are points. Otherwise an empty route
  // still offers the switch, while a filled one needs a speed above 0 somewhere.
  return !isLiveRecording() && (pointsArray.empty() || MapPointsProvider::pointsHavePaceInfo(pointsArray));
}

void MapViewController::updateWithSnapshot(const engine::ActivitySnapshot& snapshot) {
  // A strength of exactly 0.5 is dropped too. Snapshots that arrive before loading are not kept
  // here; without points, viewDidLoad reads the earlier track from the recording.
  if (!isViewLoaded() || snapshot.gpsSignalStrength <= kMinLiveSignalStrength) {
    return;
  }
  veloraMapView_->isRecording = true;
  veloraMapView_->snapshots.push_back(snapshot);
  veloraMapView_->showMapOfType(RouteMapType::Distance, true, true);
  if (veloraMapView_->isTracking) {
    followRecording();
  }
}

void MapViewController::viewDidLoad() {
  ui::NavigationBar* bar = addRouteBar(
      view(), [this] { dismiss(); }, [this] { locateButtonTapped(); });
  if (canShowPace()) {
    bar->setTitleView(makeRouteStyleControl([this](bool showsPace) { segmentedControlTapped(showsPace); }));
  }
  veloraMapView_ = view().add<VeloraMapView>(frameBelowRouteBar(view()));
  veloraMapView_->setAutoresizing(ui::Flexible::Size);
  legendView_ =
      veloraMapView_->add<PaceLegendView>(QRectF(0, 0, view().width(), PaceLegendView::kHeight), routeMapColorForRatio);
  legendView_->hide();
  updateLabels();

  if (!pointsArray.empty()) {
    veloraMapView_->pointsArray = pointsArray;
    veloraMapView_->edgePadding = kRoutePadding;
  } else if (recording) {
    loadSnapshotsFromRecording();
    veloraMapView_->isTracking = true;
    veloraMapView_->isRecording = true;
  }
  veloraMapView_->showMapOfType(RouteMapType::Distance, true, true);
}

void MapViewController::updateLabels() {
  legendView_->setLabelsHidden(!shouldShowMaxMinPace);
  if (!pointsArray.empty()) {
    const auto [slowest, fastest] = std::ranges::minmax(pointsArray, {}, &GPXPoint::speed);
    legendView_->setSpeeds(fastest.speed, slowest.speed);
  }
}

void MapViewController::loadSnapshotsFromRecording() {
  veloraMapView_->snapshots =
      recording->getSnapshotsByDuration(engine::SnapshotResolution::TenSeconds, 0, recording->getSummary().durationSec);
  // The earlier track needs only some signal, whereas updateWithSnapshot asks for more than 0.5.
  std::erase_if(veloraMapView_->snapshots, [](const auto& snapshot) { return snapshot.gpsSignalStrength <= 0; });
  followRecording();
}

void MapViewController::followRecording() {
  // Without a recording or a display context the map's region stays as it is.
  if (const auto context = recording ? recording->createDisplayContext() : nullptr) {
    veloraMapView_->region = context->suggestRegion(
        {static_cast<float>(veloraMapView_->width()), static_cast<float>(veloraMapView_->height())});
    veloraMapView_->centerMap(true);
  }
}

void MapViewController::segmentedControlTapped(bool showsPace) {
  veloraMapView_->showMapOfType(showsPace ? RouteMapType::Pace : RouteMapType::Distance, true, true);
  legendView_->setVisible(showsPace);
}

void MapViewController::locateButtonTapped() {
  // Switched on even when there is nothing to centre on, so that later snapshots move the map.
  veloraMapView_->isTracking = true;
  // Without a route there is nothing to centre on but a spot in the ocean.
  if (pointsArray.size() >= 2 || isLiveRecording()) {
    veloraMapView_->centerMap(false);
  }
}

}  // namespace velora::screens

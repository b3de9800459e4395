#pragma once

#include "engine/recording/activity_recording.h"
#include "platform/notification_center.h"
#include "screens/map/markers/vl_map_view.h"
#include "ui/map/map_view.h"
#include "ui/shell/navigation_stack.h"

namespace velora::screens {

class MapBubbleView;
class MapOverlayView;
class PaceLegendView;

/// The map of one recording. During the run it follows the runner until it is touched; afterwards it can colour the
/// route by speed, and its end marker tells the totals.
class MapController : public ui::Screen,
                      private ui::MapViewDelegate,
                      private VLMapViewDelegate,
                      private engine::ActivityRecordingDelegate {
public:
  /// A run in progress that has not started yet has no recording.
  MapController(std::shared_ptr<engine::ActivityRecording> recording, bool inProgress);

  /// A stack to present, whose root is the controller: `stack->find<MapController>()`.
  static std::shared_ptr<ui::NavigationStack> navControllerWithRecording(
      std::shared_ptr<engine::ActivityRecording> recording, bool inProgress);

  /// For each snapshot of the engine's monitor. The title is the run's leading figure, and a screen reader reads
  /// `spokenTitle`, which says what it is.
  void updateWithMonitorSnapshot(const engine::ActivitySnapshot& snapshot, const QString& title,
                                 const QString& spokenTitle);
  bool isTracking() const { return tracking_; }
  void enableTracking();

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

protected:
  void viewDidLoad() override;

private:
  void regionWillChange(ui::MapView& map, bool animated) override;
  void regionDidChange(ui::MapView& map, bool animated) override;
  void willStartLoadingMap(ui::MapView& map) override;
  void didFinishLoadingMap(ui::MapView& map) override;
  void didFailLoadingMap(ui::MapView& map) override;
  void mapViewTouched() override { tracking_ = false; }
  void markerViewTouched(MapMarkerView& marker) override;
  void touchesEnded() override;
  void activityRecordingDidUpdateWithSnapshot(engine::ActivityRecording& recording,
                                              const engine::ActivitySnapshot& snapshot) override;

  void addLayers();
  void addMarkers();
  void observeLifeCycle();
  void loadSpeeds();
  void switchedSegment(bool showsPace);
  void setSuggestedMapRegion();
  void updateRecordingInfo();
  void updateOverlayVisibility();
  void render();
  void setLoadingMap(bool loading);
  bool hasRoute() const { return displayContext_ && displayContext_->hasData(); }
  engine::ViewSize mapSize() const;

  std::shared_ptr<engine::ActivityRecording> recording_;
  /// Null for a recording that has been deleted.
  std::shared_ptr<engine::ActivityRecordingDisplayContext> displayContext_;
  VLMapView* container_ = nullptr;
  ui::MapView* mapView_ = nullptr;
  ui::View* tintView_ = nullptr;
  MapOverlayView* overlayView_ = nullptr;
  PaceLegendView* legendView_ = nullptr;
  MapBubbleView* bubbleView_ = nullptr;
  MapMarkerView* startMarker_ = nullptr;
  MapMarkerView* endMarker_ = nullptr;
  MapMarkerView* positionMarker_ = nullptr;
  MapMarkerView* touchedMarker_ = nullptr;
  std::vector<MapMarkerView*> distanceMarkers_;
  double distanceMarkerScale_ = 0;
  int nextMarkerNumber_ = 1;
  bool inProgress_;
  bool tracking_ = false;
  bool validPosition_ = false;
  bool regionChanging_ = false;
  bool inBackground_ = false;
  bool loadingMap_ = false;
  platform::Observations observations_;
};

}  // namespace velora::screens

#pragma once

#include "screens/map/gpx_point.h"
#include "ui/shell/screen.h"

namespace velora::engine {
class ActivityRecording;
struct ActivitySnapshot;
}  // namespace velora::engine

namespace velora::screens {

class PaceLegendView;
class VeloraMapView;

/// The route of a run on the whole screen. Set the members, then present it; it brings its own bar.
class MapViewController : public ui::Screen {
public:
  RoutePoints pointsArray;
  /// Shown live when there are no points.
  std::shared_ptr<engine::ActivityRecording> recording;
  /// Whether the legend names the fastest and the slowest pace.
  bool shouldShowMaxMinPace = false;

  bool isLiveRecording() const { return recording != nullptr; }
  bool canShowPace() const;
  /// Extends the live route.
  void updateWithSnapshot(const engine::ActivitySnapshot& snapshot);

protected:
  void viewDidLoad() override;

private:
  void updateLabels();
  void loadSnapshotsFromRecording();
  void followRecording();
  void segmentedControlTapped(bool showsPace);
  void locateButtonTapped();

  VeloraMapView* veloraMapView_ = nullptr;
  PaceLegendView* legendView_ = nullptr;
};

}  // namespace velora::screens

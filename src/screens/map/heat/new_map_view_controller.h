#pragma once

#include "screens/map/heat/heat_map_delegates.h"
#include "ui/shell/screen.h"

namespace velora::screens {

class PaceLegendView;

/// The route of a run-detail file on the whole screen, as a plain line or as a heat map. It brings its own bar.
class NewMapViewController : public ui::Screen {
public:
  /// The file lies in the caches folder.
  explicit NewMapViewController(QString gpxFileName) : gpxFileName_(std::move(gpxFileName)) {}

protected:
  void viewDidLoad() override;

private:
  void switchedSegment(bool showsPace);
  void makeCurrent(HeatMapDelegate& delegate);
  void centerMap(bool animated);

  QString gpxFileName_;
  std::optional<RunPointsMapViewDelegate> runPointsDelegate_;
  std::optional<RunSpeedMapViewDelegate> runSpeedDelegate_;
  HeatMapDelegate* currentDelegate_ = nullptr;
  ui::MapView* mapView_ = nullptr;
  PaceLegendView* paceView_ = nullptr;
};

}  // namespace velora::screens

#pragma once

#include "screens/map/drawing/route_shapes.h"
#include "ui/map/map_view.h"

namespace velora::screens {

/// Puts a finished run on a map in some style. The base marks only its start and end, and these stay for all styles.
class HeatMapDelegate : public ui::MapViewDelegate {
public:
  explicit HeatMapDelegate(RoutePoints points) : pointsArray_(std::move(points)) {}

  /// Make this the map's delegate first, and show `region` afterwards. An empty route adds nothing.
  void addAnnotationsToMapView(ui::MapView& map);
  /// None until a route has been added.
  const std::optional<ui::MapRegion>& region() const { return region_; }

  /// What must leave the map before another style takes over.
  const std::vector<std::shared_ptr<ui::MapOverlay>>& overlaysToBeRemoved() const { return content_.overlays; }
  const std::vector<std::shared_ptr<VLMapAnnotation>>& annotationsToBeRemoved() const { return content_.annotations; }

  ui::MapAnnotationView* viewForAnnotation(ui::MapView& map, ui::MapAnnotation& annotation) override;

protected:
  struct Content {
    /// The points that the region must hold; all of them if it is empty.
    RouteSpan framed;
    std::vector<std::shared_ptr<ui::MapOverlay>> overlays;
    std::vector<std::shared_ptr<VLMapAnnotation>> annotations;
  };

  /// The route has at least one point.
  virtual Content makeContent(RouteSpan /*route*/) { return {}; }

private:
  RoutePoints pointsArray_;
  Content content_;
  std::optional<ui::MapRegion> region_;
};

/// One red line, with a marker at every mile or kilometer.
class RunPointsMapViewDelegate : public HeatMapDelegate {
public:
  using HeatMapDelegate::HeatMapDelegate;

protected:
  Content makeContent(RouteSpan route) override;
};

/// A path whose colour flows with the speed, on a dimmed map.
class RunSpeedMapViewDelegate : public HeatMapDelegate {
public:
  using HeatMapDelegate::HeatMapDelegate;

  /// In meters per second, once the route has been added.
  float maxSpeed() const { return maxSpeed_; }
  float minSpeed() const { return minSpeed_; }

  /// A plain line in the colour that this speed has on the path.
  std::shared_ptr<ui::MapPolyline> lineForSpeed(QPolygonF mapPoints, float speed) const;

protected:
  Content makeContent(RouteSpan route) override;

private:
  float maxSpeed_ = 0;
  float minSpeed_ = 0;
};

/// Short lines, each in the colour of its speed, with a marker at every mile whatever the units.
class RunPaceMapViewDelegate : public HeatMapDelegate {
public:
  using HeatMapDelegate::HeatMapDelegate;

protected:
  Content makeContent(RouteSpan route) override;
};

}  // namespace velora::screens

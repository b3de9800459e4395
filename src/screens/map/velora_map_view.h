#pragma once

#include "engine/hub/activity_snapshot.h"
#include "screens/map/gpx_point.h"
#include "screens/map/markers/vl_map_annotation.h"
#include "ui/map/map_view.h"

namespace velora::screens {

enum class RouteMapType { Distance = 0, Pace = 1 };

/// A map with one run's route on it, plain or coloured by pace, and its markers. Give it a frame and `pointsArray`,
/// then call `showMapOfType`.
class VeloraMapView : public ui::View, private ui::MapViewDelegate {
public:
  VeloraMapView();

  RoutePoints pointsArray;
  /// The route while `isRecording`; it may only grow.
  std::vector<engine::ActivitySnapshot> snapshots;
  bool isRecording = false;
  /// Whether the map should stay on the route. Any move but `centerMap` clears it.
  bool isTracking = false;
  /// What `centerMap` shows. Drawing a stored route sets it to the region that fits the route.
  ui::MapRegion region;
  /// Kept free around `region`.
  QMarginsF edgePadding;

  ui::MapView& mapView() const { return *mapView_; }
  RouteMapType mapType() const { return mapType_; }
  const std::vector<std::shared_ptr<ui::MapPolyline>>& polylines() const { return polylines_; }

  /// Draws the route anew, or the new part of a live one, and reports a page view. Asked for the start of a route of
  /// fewer than two points, it shows the "Route Missing" alert.
  void showMapOfType(RouteMapType type, bool showStartEndAnnotations, bool showMileAnnotations);
  void setMapType(RouteMapType type);
  void setShouldShowStartAnnotation(bool shows);
  void setShouldShowEndAnnotation(bool shows);
  void centerMap(bool animated);

private:
  using Annotation = std::shared_ptr<VLMapAnnotation>;

  void regionWillChange(ui::MapView& map, bool animated) override;
  ui::MapAnnotationView* viewForAnnotation(ui::MapView& map, ui::MapAnnotation& annotation) override;

  bool isLive() const { return isRecording && !snapshots.empty(); }
  bool hasStoredRoute() const { return pointsArray.size() >= 2; }
  void addStartAnnotation();
  void addEndAnnotation();
  void placeAnnotation(Annotation& annotation, AnnotationType type, ui::MapCoordinate coordinate);
  void removeAnnotation(Annotation& annotation);
  void addRouteAndMileAnnotations();
  void addRouteAndMileAnnotationsFromActivitySnapshots();
  void addPolyline(std::shared_ptr<ui::MapPolyline> line);
  void addMileAnnotation(Annotation annotation);
  QColor colorOfLine(size_t index, size_t lineCount) const;

  ui::MapView* mapView_;
  RouteMapType mapType_ = RouteMapType::Distance;
  bool shouldShowMileAnnotations_ = false;
  bool regionChangeFromCode_ = false;
  Annotation startAnnotation_;
  Annotation endAnnotation_;
  std::vector<Annotation> mileAnnotations_;
  std::vector<std::shared_ptr<ui::MapPolyline>> polylines_;
  std::shared_ptr<ui::MapOverlay> darkOverlay_;
};

}  // namespace velora::screens

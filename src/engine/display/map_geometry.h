#pragma once

namespace velora::engine {

/// A place on the Mercator map of the world in the unit square: x runs east from 180° W, y runs south.
struct Point2F {
  double x = 0;
  double y = 0;
};

/// In degrees.
struct MapCoordinate {
  double latitude = 0;
  double longitude = 0;
};

/// In degrees.
struct MapSpan {
  double latitudeDelta = 0;
  double longitudeDelta = 0;
};

struct MapRegion {
  MapCoordinate center;
  MapSpan span;
};

struct ViewPoint {
  float x = 0;
  float y = 0;

  bool operator==(const ViewPoint&) const = default;
};

struct ViewSize {
  float width = 0;
  float height = 0;
};

struct ViewRect {
  ViewPoint origin;
  ViewSize size;

  float maxX() const { return origin.x + size.width; }
  float maxY() const { return origin.y + size.height; }
};

Point2F mapCalcGetNormalizedMercator(MapCoordinate coordinate);
MapCoordinate mapCalcGetLocationFromNormalizedMercator(Point2F point);

/// The world's width in view points: 256 at zoom 0, doubling with each step.
double mapCalcGetWorldWidth(double zoom);

/// The zoom, fractional and at least 0, at which the span's longitudes fill the view's width.
double mapCalcGetViewportZoom(MapSpan span, ViewSize size);

/// What a view of this size shows around `center`.
MapSpan mapCalcGetViewportSpan(MapCoordinate center, double zoom, ViewSize size);

}  // namespace velora::engine

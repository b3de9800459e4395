/*
 * Tells which part of the world has district tiles and at which addresses, and holds the
 * arithmetic between map rectangles, zoom levels and tile positions. Level n divides the world
 * into 2^n tiles each way, and the functions here and their callers have to share that rule.
 */
#include "screens/map/districts/districts_tile_overlay.h"

#include "platform/service_address.h"
#include "platform/text.h"
#include "screens/map/districts/map_convert.h"

namespace velora::screens {
namespace {

constexpr double kNorthLimit = 50;
constexpr double kSouthLimit = 24;
constexpr double kWestLimit = -127;
constexpr double kEastLimit = -66;
constexpr double kBoundsShiftMapPoints = 1048600;
// Where one map point is one point of a tile.
constexpr double kFullScaleZoomLevel = 20;
// Beyond this the columns no longer fit an integer.
constexpr double kHighestZoomLevel = 30;

ui::MapRegion regionOf(const QRectF& mapRect) {
  const ui::MapCoordinate northWest = ui::coordinateForMapPoint(mapRect.topLeft());
  const ui::MapCoordinate southEast = ui::coordinateForMapPoint(mapRect.bottomRight());
  // Longitude is linear across the map, so a quarter of the world's width is 90 degrees. Latitude
  // is not, so its span comes from the two corners.
  return {ui::coordinateForMapPoint(mapRect.center()),
          {northWest.latitude - southEast.latitude, mapRect.width() / ui::kMapWorldSize * 360}};
}

int wholeLevel(double level) {
  // Cuts off the fraction and keeps the result between 0 and 30: 3.9 gives 3, and 31 gives 30.
  // What is not above 0, also a NaN, becomes 0.
  return level > 0 ? static_cast<int>(std::min(level, kHighestZoomLevel)) : 0;
}

}  // namespace

QRectF CDistrictsTileOverlay::boundingMapRect() const {
  return {kBoundsShiftMapPoints, kBoundsShiftMapPoints, ui::kMapWorldSize, ui::kMapWorldSize};
}

bool CDistrictsTileOverlay::canDrawMapRect(const QRectF& mapRect) const {
  const auto [center, span] = regionOf(mapRect);
  // An overlap on both axes is enough. A rectangle from -130 to -120 degrees of longitude passes,
  // though it starts west of the limit.
  return center.latitude - span.latitudeDelta / 2 <= kNorthLimit &&
         center.latitude + span.latitudeDelta / 2 >= kSouthLimit &&
         center.longitude - span.longitudeDelta / 2 <= kEastLimit &&
         center.longitude + span.longitudeDelta / 2 >= kWestLimit;
}

QString CDistrictsTileOverlay::urlForPoint(int x, int y, int zoomLevel) const {
  // The caller counts rows from the north and the address from the south. At level 3, row 0
  // becomes 7.
  const int rowFromSouth = std::abs(y - (worldTileWidthForZoomLevel(zoomLevel) - 1));
  return MapConvert::getTileUrl(platform::serviceAddress(u"district-tiles"_s) + u"/maptiles/current"_s, zoomLevel, x,
                                rowFromSouth);
}

int zoomLevelForZoomScale(double zoomScale, double screenScale) {
  // A denser screen gets a finer level. A zoom scale of 0.125 at a screen scale of 2 gives -4 + 20
  // = 16, and then 16 + 2 - 1 = 17.
  return wholeLevel(wholeLevel(std::log2(zoomScale / screenScale) + kFullScaleZoomLevel) + screenScale - 1);
}

int zoomLevelForMapRect(const QRectF& mapRect, double screenScale) {
  // A rectangle an eighth of the world wide gives 8, hence level 3 - 1 = 2, or 3 at a screen scale
  // of 2.
  const auto timesInWorld = static_cast<float>(360 / regionOf(mapRect).span.longitudeDelta);
  return wholeLevel(wholeLevel(std::log2(timesInWorld) - 1) + screenScale - 1);
}

int worldTileWidthForZoomLevel(int zoomLevel) {
  return 1 << zoomLevel;
}

QPointF mercatorTileOriginForMapRect(const QRectF& mapRect) {
  // The centre stays clear of rounding at the tile's edges: column 5 of 8 gives 5.5 / 8, which
  // scales back to 5.5 and is floored to 5.
  return mapRect.center() / ui::kMapWorldSize;
}

}  // namespace velora::screens

/*
 * Keeps a route as points on the unit-square Mercator map and turns it into line pieces for the
 * current viewport. Points are projected to the map once, on arrival; the work that depends on the
 * view waits until fragments are asked for. The resulting list is cached, and whatever changes the
 * route, the viewport or the time reference must mark it stale. Suggested regions come from the
 * bounds of the points and do not depend on the current viewport.
 */
#include "engine/display/activity_recording_display_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/location/saturate.h"

namespace velora::engine {
namespace {

// Some 35 km of running at full detail. Thinning frees 30 %, so that it is seldom needed again.
constexpr std::size_t kMaxPoints = 3200;
constexpr std::size_t kPointsAfterPruning = 2240;

// A few streets, for a route that has no extent yet.
constexpr double kNeighbourhoodZoom = 16;
constexpr int kMaxZoom = 21;

}  // namespace

ActivityRecordingDisplayContext::ActivityRecordingDisplayContext(std::function<LocationRaw()> lastRawLocation)
    : lastRawLocation_(std::move(lastRawLocation)) {
  // A route yields at most one piece per point, so the same capacity serves both lists.
  track_.reserve(kMaxPoints);
  displayList_.reserve(kMaxPoints);
}

void ActivityRecordingDisplayContext::addLocation(const LocationData& location, double durationSec) {
  const MapCoordinate coordinate{location.location.latitudeDegrees, location.location.longitudeDegrees};
  // A damaged record would otherwise stretch the bounds for good.
  const bool isOnMap = std::abs(coordinate.latitude) < 90 && std::abs(coordinate.longitude) <= 180;
  // The poles are excluded because their Mercator y is infinite. NaN fails the comparisons and is
  // dropped here too.
  if (!isOnMap) {
    return;
  }
  // Thinning comes before the append, so the track does not outgrow its reserved room.
  if (track_.size() == kMaxPoints) {
    pruneTrack(track_, kPointsAfterPruning);
  }
  const Point2F point = mapCalcGetNormalizedMercator(coordinate);
  mercatorMin_ = {std::min(mercatorMin_.x, point.x), std::min(mercatorMin_.y, point.y)};
  mercatorMax_ = {std::max(mercatorMax_.x, point.x), std::max(mercatorMax_.y, point.y)};
  track_.push_back({durationSec, saturateToUnsigned(location.baseTimeUtcSec), location.statusFlags, point});
  isDisplayListFresh_ = false;
}

void ActivityRecordingDisplayContext::setViewport(const MapRegion& region, const ViewRect& clipRect) {
  region_ = region;
  clipRect_ = clipRect;
  isDisplayListFresh_ = false;
}

void ActivityRecordingDisplayContext::setIntervalReferenceMode(IntervalReferenceMode mode) {
  intervalReferenceMode_ = mode;
  isDisplayListFresh_ = false;
}

std::span<const ActivityRecordingDisplayFragment> ActivityRecordingDisplayContext::getDisplayFragments() const {
  if (!isDisplayListFresh_) {
    // The renderer is made anew from the current region and clip rectangle, so it holds no view
    // state that could go stale.
    renderer().buildTrackSegmentList(track_, intervalReferenceMode_, displayList_);
    isDisplayListFresh_ = true;
  }
  return displayList_;
}

std::vector<ActivityRecordingDisplayElement> ActivityRecordingDisplayContext::getDisplayElements() const {
  const auto fragments = getDisplayFragments();
  return {fragments.begin(), fragments.end()};
}

ViewPoint ActivityRecordingDisplayContext::firstLocation() const {
  // The point is projected but not clipped, so it can lie outside the viewport.
  return hasData() ? renderer().getTrackPoint(track_.front()) : ViewPoint{};
}

ViewPoint ActivityRecordingDisplayContext::lastLocation() const {
  return hasData() ? renderer().getTrackPoint(track_.back()) : ViewPoint{};
}

MapRegion ActivityRecordingDisplayContext::suggestRegion(ViewSize size) const {
  const double zoom = track_.size() < 2 ? kNeighbourhoodZoom : containingZoom();
  const GeoLocation location = centerLocation();
  const MapCoordinate center{location.latitudeDegrees, location.longitudeDegrees};
  return {center, mapCalcGetViewportSpan(center, zoom, size)};
}

double ActivityRecordingDisplayContext::containingZoom() const {
  const double extent = std::max(mercatorMax_.x - mercatorMin_.x, mercatorMax_.y - mercatorMin_.y);
  // Points that all share one place would otherwise run the loop up to the largest zoom. Without
  // any points the bounds are still inside out and the extent is -1.
  if (extent <= 0) {
    return kNeighbourhoodZoom;
  }
  int zoom = 0;
  // A window of 256 points shows 2^-zoom of the world's width. An extent of 0.01 fits at zoom 6,
  // which shows 0.0156, but not at zoom 7 with 0.0078, so the result is 6.
  while (zoom < kMaxZoom && std::exp2(-(zoom + 1)) >= extent) {
    ++zoom;
  }
  return zoom;
}

GeoLocation ActivityRecordingDisplayContext::centerLocation() const {
  if (!hasData()) {
    const LocationRaw fix = lastRawLocation_();
    return {.longitudeDegrees = fix.longitudeDegrees,
            .latitudeDegrees = fix.latitudeDegrees,
            .altitudeMeters = fix.altitudeMeters,
            .horizAccuracyMeters = fix.horizAccuracyMeters,
            .vertAccuracyMeters = fix.vertAccuracyMeters};
  }
  // The middle is taken on the map and not between the latitudes, since Mercator stretches them
  // towards the poles and the route would sit off centre.
  const MapCoordinate middle = mapCalcGetLocationFromNormalizedMercator(
      {(mercatorMin_.x + mercatorMax_.x) / 2, (mercatorMin_.y + mercatorMax_.y) / 2});
  return {.longitudeDegrees = middle.longitude, .latitudeDegrees = middle.latitude};
}

}  // namespace velora::engine

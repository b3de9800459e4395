#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/display/map_geometry.h"
#include "engine/display/route_render_utility.h"
#include "engine/display/route_track.h"
#include "engine/location/location_data.h"

namespace velora::engine {

/// A recording's route as line pieces for a map view. Its memory is bounded: a long route is thinned.
class ActivityRecordingDisplayContext {
public:
  /// `lastRawLocation` answers the last fix ever seen; it centres the map while there is no route yet.
  explicit ActivityRecordingDisplayContext(std::function<LocationRaw()> lastRawLocation);

  /// Replaces the route with a range of records that have the members `locationData` and `durationSec`.
  template <typename Records>
  void feedRecords(Records&& records) {
    track_.clear();
    isDisplayListFresh_ = false;
    for (const auto& record : records) {
      addLocation(record.locationData, record.durationSec);
    }
  }

  /// Appends a point reached after `durationSec` of activity. One that has no place on the map is ignored.
  void addLocation(const LocationData& location, double durationSec);

  bool hasData() const { return !track_.empty(); }

  void setViewport(const MapRegion& region, const ViewRect& clipRect);

  IntervalReferenceMode intervalReferenceMode() const { return intervalReferenceMode_; }
  void setIntervalReferenceMode(IntervalReferenceMode mode);

  /// The visible pieces, valid until the route or the viewport changes.
  std::span<const ActivityRecordingDisplayFragment> getDisplayFragments() const;
  int getDisplayFragmentCount() const { return static_cast<int>(getDisplayFragments().size()); }
  /// The same pieces, as a copy that may be kept.
  std::vector<ActivityRecordingDisplayElement> getDisplayElements() const;

  /// Where the route starts and ends in the viewport; the zero point without a route.
  ViewPoint firstLocation() const;
  ViewPoint lastLocation() const;

  /// A region in which the whole route spans between 128 and 256 points of a view of this size.
  MapRegion suggestRegion(ViewSize size) const;
  /// The closest whole zoom at which the route fits into 256 points.
  double containingZoom() const;
  GeoLocation centerLocation() const;

private:
  RouteRenderUtility renderer() const { return {region_, clipRect_}; }

  std::function<LocationRaw()> lastRawLocation_;
  std::vector<RouteTrackRecord> track_;
  // The bounds of every point ever added. They start inside out, so that the first point sets both.
  Point2F mercatorMin_{1, 1};
  Point2F mercatorMax_{0, 0};
  MapRegion region_;
  ViewRect clipRect_;
  IntervalReferenceMode intervalReferenceMode_ = IntervalReferenceMode::ActiveDuration;
  mutable std::vector<ActivityRecordingDisplayFragment> displayList_;
  mutable bool isDisplayListFresh_ = false;
};

}  // namespace velora::engine

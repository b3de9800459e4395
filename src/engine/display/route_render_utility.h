#pragma once

#include <span>
#include <vector>

#include "engine/display/map_geometry.h"
#include "engine/display/route_track.h"

namespace velora::engine {

/// One straight piece of the route, in view points.
struct ActivityRecordingDisplayFragment {
  ViewPoint start;
  double startTime = 0;
  ViewPoint end;
  double endTime = 0;
};

using ActivityRecordingDisplayElement = ActivityRecordingDisplayFragment;

/// What the times of a fragment count.
enum class IntervalReferenceMode { ActiveDuration = 0, UtcSeconds = 1 };

/// Lays a track out in a view that shows `region`. The rectangle's size places the points; its origin only clips.
class RouteRenderUtility {
public:
  RouteRenderUtility(const MapRegion& region, const ViewRect& rect);

  ViewPoint getTrackPoint(const RouteTrackRecord& record) const;

  /// Replaces `fragments` with the visible pieces of the track, leaving a gap at every pause.
  void buildTrackSegmentList(std::span<const RouteTrackRecord> track, IntervalReferenceMode mode,
                             std::vector<ActivityRecordingDisplayFragment>& fragments) const;

private:
  ViewRect rect_;
  float worldWidth_;
  Point2F center_;
};

}  // namespace velora::engine

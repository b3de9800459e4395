#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/display/map_geometry.h"

namespace velora::engine {

struct RouteTrackRecord {
  double durationSec = 0;  ///< The recording's active duration at this point.
  std::uint32_t utcSec = 0;
  std::uint32_t statusFlags = 0;  ///< See `LocationStatus`.
  Point2F point;
};

enum class RenderClass { ShownAlternate = 0, Shown = 1, HiddenAlternate = 2, Hidden = 3 };

/// How a point is drawn when the route is replayed up to `playheadUtcSec`. Recorded points beyond the playhead are
/// hidden, and so is any point in [`gapStartUtcSec`, `gapEndUtcSec`) while that gap has not been played to its end.
RenderClass getRouteTrackRecordRenderFlags(const RouteTrackRecord& record, std::uint32_t playheadUtcSec,
                                           std::uint32_t gapStartUtcSec, std::uint32_t gapEndUtcSec);

/// Thins the track to at most `targetCount` points, dropping those on the straightest stretches first.
/// A track that is all sharp turns loses its newest points instead.
void pruneTrack(std::vector<RouteTrackRecord>& track, std::size_t targetCount);

}  // namespace velora::engine

/*
 * Projects a route into view points for one region and cuts it into clipped line pieces with a
 * time at either end. The constructor fixes scale and centre, so one object serves one viewport.
 * The walk over the track keeps a pen at the last point that was not skipped as too near, and each
 * piece runs from there.
 */
#include "engine/display/route_render_utility.h"

#include "engine/display/segment_clipping.h"
#include "engine/location/location_data.h"

namespace velora::engine {
namespace {

// Shorter moves vanish under the width of the line, so they are gathered until they amount to more.
constexpr float kShortMovePoints = 3;

bool isShortMove(ViewPoint from, ViewPoint to) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  return dx * dx + dy * dy <= kShortMovePoints * kShortMovePoints;
}

}  // namespace

RouteRenderUtility::RouteRenderUtility(const MapRegion& region, const ViewRect& rect)
    : rect_(rect),
      worldWidth_(static_cast<float>(mapCalcGetWorldWidth(mapCalcGetViewportZoom(region.span, rect.size)))),
      center_(mapCalcGetNormalizedMercator(region.center)) {}

ViewPoint RouteRenderUtility::getTrackPoint(const RouteTrackRecord& record) const {
  const auto place = [this](double value, double center, float extent) {
    // The region's centre lands in the middle of the view. In a world 1024 points wide, x = 0.5
    // with the centre at 0.25 and a width of 300 gives 256 + 150 = 406.
    return worldWidth_ * (static_cast<float>(value) - static_cast<float>(center)) + extent / 2;
  };
  return {place(record.point.x, center_.x, rect_.size.width), place(record.point.y, center_.y, rect_.size.height)};
}

void RouteRenderUtility::buildTrackSegmentList(std::span<const RouteTrackRecord> track, IntervalReferenceMode mode,
                                               std::vector<ActivityRecordingDisplayFragment>& fragments) const {
  fragments.clear();
  if (track.empty()) {
    return;
  }
  const auto project = [&](const RouteTrackRecord& record) {
    return ClippablePoint{getTrackPoint(record),
                          mode == IntervalReferenceMode::UtcSeconds ? record.utcSec : record.durationSec};
  };

  ClippablePoint pen = project(track.front());
  for (const RouteTrackRecord& record : track) {
    const ClippablePoint target = project(record);
    // Clipping works on copies, because the next piece must start from the true point and not from
    // the edge of the view.
    ClippablePoint start = pen;
    ClippablePoint end = target;
    const ClipOutcome outcome = clipSegment(start, end, rect_).outcome;
    if (outcome == ClipOutcome::Unchanged && isShortMove(start.point, end.point)) {
      if (track.size() > 1) {
        // The pen stays put, so small moves add up: after two of 2 points in one direction the
        // distance is 4, and a piece is drawn.
        continue;
      }
      // A lone point needs some length to show as a dot.
      end.point = {end.point.x + 1, end.point.y + 1};
    }
    // A piece that ends at the first point after a resume would bridge the pause. The track's
    // first point is exempt, or a lone one with this flag would lose its dot.
    const bool spansPause = (record.statusFlags & LocationStatus::kFirstAfterResume) && &record != &track.front();
    if (outcome != ClipOutcome::Rejected && !spansPause) {
      fragments.push_back({start.point, start.time, end.point, end.time});
    }
    // The pen moves on even when nothing was drawn, so the route continues from the far side of a
    // pause or a rejected piece.
    pen = target;
  }
}

}  // namespace velora::engine

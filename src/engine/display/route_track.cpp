#include "engine/display/route_track.h"

#include <algorithm>
#include <cmath>

#include "engine/location/angles.h"
#include "engine/location/location_data.h"

namespace velora::engine {
namespace {

// Each pass tolerates a little more bend, so that no more shape is lost than the target demands.
constexpr int kAngleStepDegrees = 2;
constexpr int kMaxAngleDegrees = 90;

// A pass always keeps the first two points and the last.
constexpr std::size_t kFewestToThin = 4;

Point2F direction(Point2F from, Point2F to) {
  const Point2F delta{to.x - from.x, to.y - from.y};
  const double length = std::hypot(delta.x, delta.y);
  return length > 0 ? Point2F{delta.x / length, delta.y / length} : delta;
}

bool continuesLine(const RouteTrackRecord& a, const RouteTrackRecord& b, const RouteTrackRecord& c, int maxDegrees) {
  if (getRouteTrackRecordRenderFlags(c, 0, 0, 0) != getRouteTrackRecordRenderFlags(b, 0, 0, 0)) {
    return false;
  }
  const Point2F toB = direction(a.point, b.point);
  const Point2F toC = direction(a.point, c.point);
  // On a dead straight line rounding can lift the product above 1, where it has no arc cosine.
  const double cosine = std::min(1.0, toB.x * toC.x + toB.y * toC.y);
  return cosine > 0 && toDegrees(std::acos(cosine)) <= maxDegrees;
}

void dropPointsInLine(std::vector<RouteTrackRecord>& track, int maxDegrees) {
  std::size_t kept = 2;
  for (std::size_t i = kept; i + 1 < track.size(); ++i) {
    if (!continuesLine(track[kept - 2], track[kept - 1], track[i], maxDegrees)) {
      track[kept++] = track[i];
    }
  }
  track[kept++] = track.back();
  track.resize(kept);
}

}  // namespace

RenderClass getRouteTrackRecordRenderFlags(const RouteTrackRecord& record, std::uint32_t playheadUtcSec,
                                           std::uint32_t gapStartUtcSec, std::uint32_t gapEndUtcSec) {
  const bool isAhead =
      (record.statusFlags & LocationStatus::kRecorded) && (record.utcSec == 0 || record.utcSec > playheadUtcSec);
  const bool isInGap = record.utcSec >= gapStartUtcSec && record.utcSec < gapEndUtcSec && gapEndUtcSec > playheadUtcSec;
  const bool isAlternate = record.statusFlags & LocationStatus::kAlternateStyle;
  if (isAhead || isInGap) {
    return isAlternate ? RenderClass::HiddenAlternate : RenderClass::Hidden;
  }
  return isAlternate ? RenderClass::ShownAlternate : RenderClass::Shown;
}

void pruneTrack(std::vector<RouteTrackRecord>& track, std::size_t targetCount) {
  for (int degrees = kAngleStepDegrees; degrees <= kMaxAngleDegrees; degrees += kAngleStepDegrees) {
    if (track.size() <= targetCount || track.size() < kFewestToThin) {
      break;
    }
    dropPointsInLine(track, degrees);
  }
  track.resize(std::min(track.size(), targetCount));
}

}  // namespace velora::engine

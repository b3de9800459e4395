/*
 * Checks how a route is thinned for drawing and which of its records are shown at a given time.
 * The helpers number records by their time, so a list of times tells which ones survived pruning.
 */
#include "engine/display/route_track.h"

#include <gtest/gtest.h>

#include "engine/location/location_data.h"

namespace velora::engine {
namespace {

std::vector<RouteTrackRecord> trackOf(int count, const std::function<Point2F(int)>& place) {
  std::vector<RouteTrackRecord> track;
  for (int i = 0; i < count; ++i) {
    track.push_back({.utcSec = static_cast<std::uint32_t>(i), .point = place(i)});
  }
  return track;
}

// Takes the track by value, because pruneTrack changes it in place and the tests use theirs again.
std::vector<std::uint32_t> keptAfterPruning(std::vector<RouteTrackRecord> track, std::size_t target) {
  pruneTrack(track, target);
  std::vector<std::uint32_t> kept;
  for (const auto& record : track) {
    kept.push_back(record.utcSec);
  }
  return kept;
}

TEST(RouteTrackTest, StraightLineKeepsItsEndsAndChangesOfStyle) {
  auto line = trackOf(3200, [](int i) { return Point2F{0.3 + i * 3e-7, 0.4 + i * 7e-7}; });
  EXPECT_EQ(keptAfterPruning(line, 2240), (std::vector<std::uint32_t>{0, 1, 3199}));
  // One record in another style makes two changes, into it at 50 and out of it at 51, and both are
  // kept. Record 1 stays even on a plain line.
  line[50].statusFlags = LocationStatus::kAlternateStyle;
  EXPECT_EQ(keptAfterPruning(line, 2240), (std::vector<std::uint32_t>{0, 1, 50, 51, 3199}));
}

TEST(RouteTrackTest, WhatCannotBeThinnedLosesItsNewestPoints) {
  // The track turns back at each inner point, so none can be left out without changing its shape.
  // The target is then met by cutting from the end.
  const auto shuttle = trackOf(10, [](int i) { return Point2F{i % 2 * 0.1, 0}; });
  EXPECT_EQ(keptAfterPruning(shuttle, 4), (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(keptAfterPruning({shuttle.begin(), shuttle.begin() + 3}, 2), (std::vector<std::uint32_t>{0, 1}));
}

TEST(RouteTrackTest, RenderClassHidesWhatIsAheadOrInAnOpenGap) {
  const RouteTrackRecord recorded{.utcSec = 100, .statusFlags = LocationStatus::kRecorded};
  const RouteTrackRecord alternate{.utcSec = 100, .statusFlags = LocationStatus::kAlternateStyle};
  // The arguments after the record are the current time and the start and end of a gap. A record
  // shows from its own second on, but one inside the gap, here 100 within 90 to 110, stays hidden
  // until the time reaches 110.
  EXPECT_EQ(getRouteTrackRecordRenderFlags(recorded, 99, 0, 0), RenderClass::Hidden);
  EXPECT_EQ(getRouteTrackRecordRenderFlags(recorded, 100, 0, 0), RenderClass::Shown);
  EXPECT_EQ(getRouteTrackRecordRenderFlags(alternate, 105, 90, 110), RenderClass::HiddenAlternate);
  EXPECT_EQ(getRouteTrackRecordRenderFlags(alternate, 110, 90, 110), RenderClass::ShownAlternate);
}

}  // namespace
}  // namespace velora::engine

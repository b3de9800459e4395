/*
 * Feeds places into the recording display context and checks the pieces of line it yields for a
 * view. Places are given in view points and turned back into coordinates, so that the expected
 * pieces can be read as positions on screen. A viewport must be set before pieces mean anything;
 * the fixture sets one, and the long route replaces it with the suggested region.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/display/activity_recording_display_context.h"

namespace velora::engine {
namespace {

constexpr ViewRect kView{{0, 0}, {320, 480}};
constexpr double kZoom = 8;

class DisplayContextTest : public testing::Test {
protected:
  DisplayContextTest() { context_.setViewport({{}, mapCalcGetViewportSpan({}, kZoom, kView.size)}, kView); }

  void addAt(MapCoordinate place, double durationSec = 0, std::uint32_t flags = 0) {
    // The half second and the offset of 1000 keep UTC times distinct from durations in the
    // results.
    context_.addLocation({.baseTimeUtcSec = 1000.5 + durationSec,
                          .location = {.longitudeDegrees = place.longitude, .latitudeDegrees = place.latitude},
                          .statusFlags = flags},
                         durationSec);
  }

  /// Adds the place that the fixture's viewport shows at this point of the view.
  void add(double x, double y, double durationSec = 0, std::uint32_t flags = 0) {
    // The viewport is centred on coordinate 0, 0, which is 0.5, 0.5 in normalized Mercator and
    // 160, 240 in the view. Other points are offset from there by their share of the world's
    // width.
    const double world = mapCalcGetWorldWidth(kZoom);
    addAt(mapCalcGetLocationFromNormalizedMercator({0.5 + (x - 160) / world, 0.5 + (y - 240) / world}), durationSec,
          flags);
  }

  /// Each fragment as start x, y and time, then end x, y and time, rounded.
  using Pieces = std::vector<std::array<long, 6>>;
  Pieces pieces() const {
    Pieces result;
    for (const auto& piece : context_.getDisplayElements()) {
      result.push_back({std::lround(piece.start.x), std::lround(piece.start.y), std::lround(piece.startTime),
                        std::lround(piece.end.x), std::lround(piece.end.y), std::lround(piece.endTime)});
    }
    return result;
  }

  ActivityRecordingDisplayContext context_{[] { return LocationRaw{.latitudeDegrees = 48, .longitudeDegrees = 11}; }};
};

TEST_F(DisplayContextTest, WithoutRouteCentresOnTheLastFix) {
  // Neither NaN nor the pole has a place on a Mercator map, so both are dropped and the route
  // stays empty.
  addAt({NAN, 0});
  addAt({-90, 0});
  EXPECT_FALSE(context_.hasData());
  EXPECT_EQ(context_.getDisplayFragmentCount(), 0);
  EXPECT_EQ(context_.lastLocation(), ViewPoint{});

  const MapRegion region = context_.suggestRegion(kView.size);
  EXPECT_EQ(region.center.latitude, 48);
  EXPECT_EQ(region.center.longitude, 11);
  EXPECT_DOUBLE_EQ(mapCalcGetViewportZoom(region.span, kView.size), 16);
}

TEST_F(DisplayContextTest, LonePointIsADotAndShortMovesAddUp) {
  add(100, 100, 0);
  // A lone point is drawn as a piece one point long in x and y, to be visible.
  EXPECT_EQ(pieces(), (Pieces{{100, 100, 0, 101, 101, 0}}));
  add(102, 100, 1);
  // A move of 2 is too short to draw and takes the dot away. At 4 from the start, one piece covers
  // both moves.
  EXPECT_EQ(pieces(), Pieces{});
  add(104, 100, 2);
  EXPECT_EQ(pieces(), (Pieces{{100, 100, 0, 104, 100, 2}}));

  context_.setIntervalReferenceMode(IntervalReferenceMode::UtcSeconds);
  // 1000.5 would round to 1001 in pieces(), so the context itself has already cut the fraction.
  EXPECT_EQ(pieces(), (Pieces{{100, 100, 1000, 104, 100, 1002}}));
}

TEST_F(DisplayContextTest, ClipsToTheViewAndInterpolatesTimes) {
  add(100, 100, 0);
  add(-100, 200, 10);
  add(-40, 300, 20);
  add(360, 300, 60);
  add(200, 620, 140);
  // The first leg crosses x = 0 halfway, at y 150 and time 5. The second lies outside. The third
  // enters at 10 % of 40 seconds, time 24, and leaves at 90 %, time 56. The fourth enters a
  // quarter of the way, at y 380 and time 80, and leaves at 56.25 %, at x 270 and time 105.
  EXPECT_EQ(pieces(), (Pieces{{100, 100, 0, 0, 150, 5}, {0, 300, 24, 320, 300, 56}, {320, 380, 80, 270, 480, 105}}))
      << "the last piece cuts the corner";
}

TEST_F(DisplayContextTest, LeavesAGapAtAPause) {
  add(10, 10, 0, LocationStatus::kFirstAfterResume);
  add(20, 10, 1);
  // The flag starts a new piece here, so no line joins 20 to 50 although the recorded duration
  // stood still.
  add(50, 10, 1, LocationStatus::kFirstAfterResume);
  add(60, 10, 2);
  EXPECT_EQ(pieces(), (Pieces{{10, 10, 0, 20, 10, 1}, {50, 10, 1, 60, 10, 2}}));
}

TEST_F(DisplayContextTest, ZoomFollowsTheExtentOfTheRoute) {
  // The places add up to one route, so the zoom is for the extent so far: 16 for a single point,
  // and 21 for a tiny extent.
  addAt({0, 0});
  EXPECT_EQ(context_.containingZoom(), 16);
  addAt({0, 1e-7});
  EXPECT_EQ(context_.containingZoom(), 21);
  addAt({0, 0.3 * 360});
  EXPECT_EQ(context_.containingZoom(), 1);
  addAt({89.9, 0});
  EXPECT_EQ(context_.containingZoom(), 0);
}

TEST_F(DisplayContextTest, SuggestedRegionShowsAVeryLongRouteWhole) {
  // A local type, so feedRecords has to accept records by the names of their members.
  struct Record {
    LocationData locationData;
    double durationSec;
  };
  std::vector<Record> route;
  for (int i = 0; i <= 10000; ++i) {
    // One degree eastwards in 10,000 steps, swaying by 0.05 degrees, over 30,000 seconds.
    const GeoLocation place{.longitudeDegrees = 11 + i * 1e-4, .latitudeDegrees = 48 + 0.05 * std::sin(i / 200.0)};
    route.push_back({{.location = place}, i * 3.0});
  }
  context_.feedRecords(route);
  context_.setViewport(context_.suggestRegion(kView.size), kView);

  const float width = context_.lastLocation().x - context_.firstLocation().x;
  // A whole zoom step doubles the width. More than 128 and at most 256 therefore means that one
  // step closer would exceed 256.
  EXPECT_GT(width, 128);
  EXPECT_LE(width, 256);
  EXPECT_NEAR(context_.firstLocation().x + width / 2, 160, 0.1);
  const auto fragments = context_.getDisplayFragments();
  EXPECT_EQ(fragments.front().startTime, 0);
  // The end may lag, because short moves are held back. At this width 500 seconds are about 2 to 4
  // points of the view.
  EXPECT_GT(fragments.back().endTime, 29500);
  for (std::size_t i = 1; i < fragments.size(); ++i) {
    EXPECT_EQ(fragments[i].start, fragments[i - 1].end);
  }
}

}  // namespace
}  // namespace velora::engine

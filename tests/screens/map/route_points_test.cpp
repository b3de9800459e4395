/*
 * Checks how route points are made from a run's JSON, from a file and from a recording's display
 * context. Each source has to yield places with a distance, a speed and a percentile, and unusable
 * input has to give fewer points or zero speeds, not a failure. The JSON cases share one short
 * route along the equator and differ in their intervals.
 */
#include "engine/display/activity_recording_display_context.h"
#include "net/json/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "screens/map/map_points_provider.h"
#include "support/platform/test_platform.h"

namespace velora::screens {
namespace {

using testing::DoubleNear;
using testing::Pointwise;
using Numbers = std::vector<double>;

QByteArray detail(const QByteArray& intervals) {
  // The waypoints lie 0.001 degrees of longitude apart on the equator, about 111.2 m, which is the
  // distance the cases expect. The intervals go in as raw text, so that malformed ones can be
  // tried too.
  return R"({"geo":{"waypoints":[{"lat":0,"lon":0},{"lat":0,"lon":0.001},{"lat":0,"lon":0.002}]},)"
         R"("details":{"intervals":[)" +
         intervals + "]}}";
}

Numbers each(const RoutePoints& points, double GPXPoint::*field) {
  Numbers numbers;
  // The pointer to a member serves as the function here: the algorithm invokes it on each point
  // and gets that field.
  std::ranges::transform(points, std::back_inserter(numbers), field);
  return numbers;
}

TEST(RoutePointsTest, TakesSpeedsFromTheBestSeries) {
  // The first value of a series is not used, and km/h become m/s: 3.6 to 14.4 are 1, 2, 3 and 4.
  // The expected speeds are the means of the first three, of all four and of the last three. Of
  // two speed series the later counts. A speed series with only its first value gives way to the
  // time series: 0.03 km in 10 s is 3 m/s. An interval of 0 must not be divided by.
  const struct {
    QByteArray intervals;
    Numbers speeds;
    Numbers percentiles;
  } cases[] = {
      {R"({"type":"SPEED","values":[99,3.6,7.2,10.8,14.4]})", {2, 2.5, 3}, {0, 0.5, 1}},
      {R"({"type":"SPEED","values":[0,36]},{"type":"SPEED","values":[0,7.2]})", {2, 2, 2}, {1, 1, 1}},
      {R"({"type":"SPEED","values":[9]},{"type":"TIME","values":[0,0.03],"intervalValue":10})", {3, 3, 3}, {1, 1, 1}},
      {R"({"type":"SPEED","values":[0,0,0]})", {0, 0, 0}, {0, 0, 0}},
      {R"({"type":"TIME","values":[0,1],"intervalValue":0})", {0, 0, 0}, {0, 0, 0}},
      {R"(7,{"type":[],"values":1},{"type":"SPEED","values":"fast"})", {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& [intervals, speeds, percentiles] : cases) {
    SCOPED_TRACE(intervals.toStdString());
    const RoutePoints points = MapPointsProvider::pointsFromRunDetail(net::jsonValue(detail(intervals)));
    EXPECT_THAT(each(points, &GPXPoint::speed), Pointwise(DoubleNear(1e-6), speeds));
    EXPECT_THAT(each(points, &GPXPoint::speedPercentile), Pointwise(DoubleNear(1e-6), percentiles));
    EXPECT_THAT(each(points, &GPXPoint::distanceToPrevious), Pointwise(DoubleNear(0.5), Numbers{0, 111.2, 111.2}));
    // In these cases the first speed tells for all, as a route has either speeds throughout or
    // none.
    EXPECT_EQ(MapPointsProvider::pointsHavePaceInfo(points), speeds[0] > 0);
  }
}

TEST(RoutePointsTest, LeavesOutWaypointsThatAreNoPlace) {
  // Null, a latitude beyond 90 and a text in place of a number are each dropped, which leaves one
  // point with 3.6 km/h, or 1 m/s.
  const RoutePoints points = MapPointsProvider::pointsFromRunDetail(
      net::jsonValue(R"({"geo":{"waypoints":[null,{"lat":95,"lon":0},{"lat":"x","lon":1},{"lat":1,"lon":2}]},)"
                     R"("details":{"intervals":[{"type":"SPEED","values":[0,3.6]}]}})"));
  EXPECT_THAT(each(points, &GPXPoint::speed), Pointwise(DoubleNear(1e-6), Numbers{1}));
}

TEST(RoutePointsTest, ReadsOnlySoundFilesInTheCachesFolder) {
  const test::TestPlatform platform;
  // The outside file has sound contents and really is written, so only its name can be the reason
  // for refusing it. The byte order mark before the first one must not stop the parser.
  for (const auto& [name, bytes] : {std::pair(u"run.json"_s, "\xEF\xBB\xBF" + detail("")),
                                    {u"../outside.json"_s, detail("")},
                                    {u"torn.json"_s, "{"}}) {
    ASSERT_TRUE(platform::writeFileAtomically(platform::Folders::shared().caches(name), bytes));
    EXPECT_EQ(MapPointsProvider::pointsFromFile(name).size(), name == u"run.json"_s ? 3U : 0U);
  }
  EXPECT_TRUE(MapPointsProvider::pointsFromFile(u"missing.json"_s).empty());
}

TEST(RoutePointsTest, ATrackPieceWithoutDurationKeepsTheSpeedBeforeIt) {
  engine::ActivityRecordingDisplayContext context([] { return engine::LocationRaw(); });
  EXPECT_TRUE(MapPointsProvider::pointsFromDisplayContext(context).empty());
  engine::LocationData location;
  // The second piece takes no time, 30 to 30, so its speed cannot be worked out and stays that of
  // the first: 111.2 m in 30 s, about 3.7 m/s. Three locations give two points.
  for (const double seconds : {0, 30, 30}) {
    context.addLocation(location, seconds);
    location.location.longitudeDegrees += 0.001;
  }
  const RoutePoints points = MapPointsProvider::pointsFromDisplayContext(context);
  EXPECT_THAT(each(points, &GPXPoint::speed), Pointwise(DoubleNear(0.1), Numbers{3.7, 3.7}));
  // With no spread between the speeds, every point counts as the fastest.
  EXPECT_EQ(each(points, &GPXPoint::speedPercentile), (Numbers{1, 1}));
}

}  // namespace
}  // namespace velora::screens

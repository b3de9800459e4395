/*
 * Drives the map screens with a replayed run, in virtual time, and checks what they draw, say to a
 * screen reader and do when touched. The fixture holds the recording and the window; a test lets
 * time pass, finishes the run or leaves it live, then presents a screen built from its points,
 * from the recording itself or from a file. Helpers render the map without its markers and look
 * for route colours beneath each one, which ties the markers' places to the line as it was really
 * drawn.
 */
#include "model/settings/settings_keys.h"
#include "model/settings/units.h"
#include "net/json/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "screens/map/heat/new_map_view_controller.h"
#include "screens/map/map_controller.h"
#include "screens/map/map_points_provider.h"
#include "screens/map/map_view_controller.h"
#include "screens/map/markers/map_marker_view.h"
#include "screens/map/velora_map_view.h"
#include "services/analytics/usage_tracker.h"
#include "services/map_tiles/map_tile_store.h"
#include "support/paths.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"
#include "tools/replay/replay.h"

namespace velora::screens {
namespace {

/// A real ten kilometers through a city or, on a machine that lacks it, as far with the simulated runner.
replay::ReplayInput cityRun() {
  const auto path = test::sharedDataPath("gps/city-10k.csv");
  return std::filesystem::exists(path) ? replay::ReplayInput::fromTraces({}, test::toQString(path))
                                       : replay::ReplayInput::simulated(3600);
}

// The order of the members matters: the replay is built from the input and the recording comes out
// of the replay. The window is last, so it goes first at the end, while what its screens show
// still exists.
struct ReplayedRun {
  replay::ReplayInput input = cityRun();
  replay::Replay replay{input};
  std::shared_ptr<engine::ActivityRecording> recording = replay.recording().shared_from_this();
  analytics::UsageTracker tracker{platform::Device::current().facts()};
  ui::Window window;
};

class MapScreensTest : public testing::Test, public ReplayedRun, public test::WindowUser {
protected:
  // ReplayedRun stands before WindowUser among the bases, so the window exists when it is handed
  // over. The cast throws unless the main run loop is a virtual one by then. The units are set
  // before any screen is built, as the expected texts and marker counts depend on them.
  MapScreensTest() : WindowUser(window, dynamic_cast<platform::VirtualRunLoop&>(platform::RunLoop::main())) {
    platform::UserDefaults::standard().set(model::kUDDistanceUnits, 1);
    window.show();
    window.setRootScreen(std::make_shared<ui::Screen>());
    settle();
  }

  void finishRun() {
    // Lets the whole input play out before the end; a test that needs a live recording waits for
    // less and skips this method.
    wait(input.durationSec);
    recording->finish();
  }

  void present(const ui::ScreenPtr& screen) {
    window.present(screen);
    settle();
  }

  std::shared_ptr<MapViewController> presentRoute(RoutePoints points, bool showsPaces = true) {
    const auto screen = std::make_shared<MapViewController>();
    // The screen gets its points and its choice of paces before it is presented, so that it finds
    // them when it loads.
    screen->pointsArray = std::move(points);
    screen->shouldShowMaxMinPace = showsPaces;
    present(screen);
    return screen;
  }

  ui::MapView& routeMap() { return find<VeloraMapView>(u"veloraMapView"_s)->mapView(); }

  /// Checks that the view, drawn without its subviews, has the route's colours where each of these is.
  static void expectOnTheLine(ui::View& view, const std::vector<QPointF>& points) {
    QImage picture(view.size(), QImage::Format_RGB32);
    // Black makes a miss visible: wherever the view paints nothing, the difference below is 0.
    picture.fill(Qt::black);
    view.render(&picture, {}, {}, {});
    for (const QPointF& point : points) {
      const QColor color = picture.pixelColor(point.toPoint());
      // Red, yellow and green all have a strong red or green and little blue, so one test covers
      // the plain line and every pace. Greys, black and white give 0.
      EXPECT_GT(std::max(color.red(), color.green()) - color.blue(), 100) << point.x() << ", " << point.y();
    }
  }

  static void expectAnnotationsOnTheLine(ui::MapView& map) {
    std::vector<QPointF> points;
    for (const auto& annotation : map.annotations()) {
      points.push_back(map.viewport().pointForCoordinate(annotation->coordinate()));
    }
    // Keeps the check from passing on a map with few or no annotations.
    EXPECT_GE(points.size(), 4U);
    expectOnTheLine(map, points);
  }

  void expectDistanceMarkersOnTheLine(double meters) {
    std::vector<QPointF> points;
    for (ui::View* view : find(u"mapContainer"_s)->subviews()) {
      // Markers that the screen has hidden are left out of the count as well as of the check on
      // the line.
      if (const auto* marker = dynamic_cast<MapDistanceMarkerView*>(view); marker && !marker->isHidden()) {
        points.push_back(marker->anchor());
      }
    }
    // The cast drops the started kilometer: 3700 m call for three markers. A distance of 0 asserts
    // that none is visible.
    EXPECT_EQ(points.size(), static_cast<size_t>(meters / 1000));
    expectOnTheLine(*find(u"overlayView"_s), points);
  }
};

TEST_F(MapScreensTest, TheFullScreenMapShowsTheRoutePlainAndByPaceWithItsMarkersOnTheLine) {
  finishRun();
  presentRoute(MapPointsProvider::pointsFromRecording(*recording));
  shot(u"map-route-distance"_s);
  expectAnnotationsOnTheLine(routeMap());
  // Kept to show later that going to Pace and back neither loses markers nor adds a second set.
  const size_t markerCount = routeMap().annotations().size();
  // A screen reader hears the markers as what they mark, a number with what it counts, and not the bare number.
  const auto expectMarkersRead = [this] {
    const QStringList pictures = readerNames(QAccessible::Graphic);
    for (const QString& name : {u"Start"_s, u"Finish"_s, u"Kilometer 1"_s}) {
      EXPECT_TRUE(pictures.contains(name)) << pictures.join(u", "_s).toStdString();
    }
    EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"1"_s)));
  };
  expectMarkersRead();

  tap(u"Pace"_s);
  shot(u"map-route-pace"_s);
  expectAnnotationsOnTheLine(routeMap());
  EXPECT_TRUE(shows(u"FASTEST"_s));
  expectMarkersRead();

  tap(u"Distance"_s);
  EXPECT_FALSE(shows(u"FASTEST"_s));
  // A single overlay means that the coloured pieces went away when the plain line came back.
  EXPECT_EQ(routeMap().overlays().size(), 1U);
  EXPECT_EQ(routeMap().annotations().size(), markerCount);

  const QPointF center = routeMap().viewport().center();
  drag({100, 300}, {200, 200});
  EXPECT_NE(routeMap().viewport().center(), center);
  tap(u"Center Map"_s);
  EXPECT_EQ(routeMap().viewport().center(), center);
  tap(u"Done"_s);
  // Done must leave the empty root screen in front, with nothing else still presented.
  EXPECT_EQ(window.frontScreen(), window.rootScreen());
}

TEST_F(MapScreensTest, EveryKilometerIsMarkedWhereTheRunReachedIt) {
  // The length of one piece of this route, a few points on the screen.
  constexpr double kToleranceMeters = 100;
  finishRun();
  const auto markers = distanceAnnotations(MapPointsProvider::pointsFromRecording(*recording), 1000);
  EXPECT_EQ(markers.size(), static_cast<size_t>(recording->getSummary().distanceMeters / 1000));
  for (const auto& marker : markers) {
    // The title is the kilometer's number, so the recording itself tells where that distance was
    // reached. A marker sits on a point of the route at or after it, hence the tolerance.
    const auto reached = recording->getSnapshotAtDistance(marker->title.toInt() * 1000);
    const GPXPoint place{{reached->latitudeDegrees, reached->longitudeDegrees}};
    EXPECT_LT(place.distanceToPoint({marker->coordinate()}), kToleranceMeters) << marker->title.toStdString();
    EXPECT_EQ(marker->spokenName, u"Kilometer "_s + marker->title);
  }
  // The units setting is unchanged here, so the spoken unit follows from the interval passed in.
  const auto miles = distanceAnnotations(MapPointsProvider::pointsFromRecording(*recording), model::kMetersPerMile);
  ASSERT_FALSE(miles.empty());
  EXPECT_EQ(miles.front()->spokenName, u"Mile 1"_s);
}

TEST_F(MapScreensTest, TheRouteStandsOutOnImagery) {
  finishRun();
  // These live for this test only. The server has to run first, because its address goes into the
  // tile template that the map reads.
  const test::TestStandin standin;
  const net::HTTPClient client([] { return true; });
  const map_tiles::MapTileStore tiles;
  platform::UserDefaults::standard().set(map_tiles::kMapTileURLTemplate,
                                         standin.server.address() + u"/tiles/{z}/{x}/{y}.png"_s);
  presentRoute(MapPointsProvider::pointsFromRecording(*recording));
  tap(u"Pace"_s);
  // Gives the tiles time to arrive before the picture is taken.
  wait(1);
  shot(u"map-route-imagery"_s);
  expectAnnotationsOnTheLine(routeMap());
  // Takes the map down while the client, the tile store and the server still exist; the fixture's
  // window would outlive them.
  window.clear();
}

TEST_F(MapScreensTest, TheFullScreenMapOffersOnlyWhatThePointsAllow) {
  // Two points make a route, but the screen is told not to show paces, so the tap on Pace must
  // bring up no legend.
  presentRoute({{{30, -90}, 3}, {{30.01, -90}, 4}}, false);
  tap(u"Pace"_s);
  EXPECT_FALSE(shows(u"FASTEST"_s));
  tap(u"Done"_s);

  // One point makes no line: the screen says so, offers no styles and leaves the map without
  // overlays.
  presentRoute({{{30, -90}}});
  EXPECT_TRUE(shows(u"Route Missing"_s));
  tap(u"OK"_s);
  EXPECT_FALSE(shows(u"Pace"_s));
  EXPECT_TRUE(routeMap().overlays().empty());
}

TEST_F(MapScreensTest, TheFullScreenMapGrowsWithALiveRecording) {
  // The run is not finished, so the screen gets a recording that can still grow, in place of a
  // fixed list of points.
  wait(1200);
  const auto screen = std::make_shared<MapViewController>();
  screen->recording = recording;
  present(screen);
  shot(u"map-route-live"_s);
  expectAnnotationsOnTheLine(routeMap());
  auto& route = *find<VeloraMapView>(u"veloraMapView"_s);
  const size_t lineCount = route.polylines().size();
  // A copy, so that changing the strength leaves the snapshot that the route holds as it was.
  engine::ActivitySnapshot snapshot = route.snapshots.back();
  for (const double strength : {0.5, 0.9}) {
    snapshot.gpsSignalStrength = strength;
    screen->updateWithSnapshot(snapshot);
  }
  settle();
  // The two updates, with strengths 0.5 and 0.9, add one line between them.
  EXPECT_EQ(route.polylines().size(), lineCount + 1);
  EXPECT_TRUE(route.isTracking);
  drag({100, 300}, {200, 200});
  EXPECT_FALSE(route.isTracking);
}

TEST_F(MapScreensTest, TheRunMapFollowsTheRunnerUntilItIsTouched) {
  wait(600);
  const auto stack = MapController::navControllerWithRecording(recording, true);
  MapController& controller = *stack->find<MapController>();
  // Lets the run go on, hands the controller a fresh snapshot and returns the map's centre, so
  // comparing two results tells whether the map moved. The snapshot is taken one meter short of
  // the total, a distance the recording has already covered. The texts are fixed, so that the
  // checks on the bar know what to look for.
  const auto runOn = [&](double seconds) {
    wait(seconds);
    controller.updateWithMonitorSnapshot(*recording->getSnapshotAtDistance(recording->getSummary().distanceMeters - 1),
                                         u"2.41 km"_s, u"Distance 2.41 km"_s);
    return find<ui::MapView>(u"mapView"_s)->viewport().center();
  };
  present(stack);
  const QPointF early = runOn(0);
  EXPECT_NE(runOn(900), early);
  shot(u"map-run-live"_s);
  expectDistanceMarkersOnTheLine(recording->getSummary().distanceMeters);
  // A screen reader hears the figure in the bar with what it is, and the markers as what they mark, and only one
  // with a title offers a press.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Contains(u"Distance 2.41 km"_s));
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"2.41 km"_s)));
  const QStringList pictures = readerNames(QAccessible::Graphic);
  for (const QString& name : {u"Start"_s, u"Your position"_s, u"Kilometer 1"_s}) {
    EXPECT_TRUE(pictures.contains(name)) << pictures.join(u", "_s).toStdString();
  }
  // A marker's number is read in its name, not again on its own.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"1"_s)));
  for (const QAccessibleInterface* node : readerNodes(QAccessible::Button)) {
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
  }
  EXPECT_FALSE(find(u"positionMarker"_s)->isHidden());
  EXPECT_TRUE(find(u"endMarker"_s)->isHidden());

  // The touch ends the following. From here the centre has to stay put while the position marker
  // moves on across the screen, until Center Map takes up the following again.
  tapAt({20, 440});
  const QPointF touched = runOn(0);
  const QPointF position = find(u"positionMarker"_s)->center();
  EXPECT_EQ(runOn(600), touched);
  EXPECT_NE(find(u"positionMarker"_s)->center(), position);
  tap(u"Center Map"_s);
  EXPECT_TRUE(controller.isTracking());
  tap(u"Done"_s);
  // The stack still holds the controller at this point, so it is closing the screen that detaches
  // it from the recording, not its destruction.
  EXPECT_EQ(recording->updates().delegate(), nullptr);
}

TEST_F(MapScreensTest, TheRunMapOfAFinishedRunTellsTheTotalsAndColoursBySpeed) {
  finishRun();
  present(MapController::navControllerWithRecording(recording, false));
  expectDistanceMarkersOnTheLine(recording->getSummary().distanceMeters);
  // A small drag moves the line under the markers; the check is repeated because the markers have
  // to move with it.
  drag({60, 400}, {75, 420});
  expectDistanceMarkersOnTheLine(recording->getSummary().distanceMeters);
  tap(u"Center Map"_s);
  // The totals hang on the end marker: a tap on it opens them, and a tap elsewhere on the map
  // closes them.
  tap(u"endMarker"_s);
  EXPECT_TRUE(shows(u"km"_s));
  shot(u"map-run-finished"_s);
  tapAt({20, 440});
  EXPECT_FALSE(shows(u"km"_s));

  tap(u"Pace"_s);
  shot(u"map-run-pace"_s);
  EXPECT_TRUE(shows(u"SLOWEST"_s));
  // Colouring by speed hides the distance markers, so the expected number is zero.
  expectDistanceMarkersOnTheLine(0);
}

TEST_F(MapScreensTest, TheRunMapOfARunWithoutARouteSaysSo) {
  // Finished without letting any time pass, so the recording has no route to show.
  recording->finish();
  present(MapController::navControllerWithRecording(recording, false));
  EXPECT_TRUE(shows(u"Route Missing"_s));
  EXPECT_TRUE(find(u"startMarker"_s)->isHidden());
}

TEST_F(MapScreensTest, TheHeatMapSwitchesStylesAndKeepsStartAndEnd) {
  finishRun();
  platform::Array waypoints;
  platform::Array speeds;
  for (const GPXPoint& point : MapPointsProvider::pointsFromRecording(*recording)) {
    waypoints.push_back(
        platform::Dictionary{{u"lat"_s, point.coordinate.latitude}, {u"lon"_s, point.coordinate.longitude}});
    // The file has speeds in km/h while a point has m/s: 3 m/s is written as 10.8.
    speeds.push_back(point.speed * 3.6);
  }
  const QByteArray detail = R"({"geo":{"waypoints":)" + net::jsonRepresentation(waypoints) +
                            R"(},"details":{"intervals":[{"type":"SPEED","values":)" + net::jsonRepresentation(speeds) +
                            "}]}}";
  // The screen is given a bare name and looks for it in the caches folder, so the file has to be
  // there before the screen is made.
  ASSERT_TRUE(platform::writeFileAtomically(platform::Folders::shared().caches(u"run.json"_s), detail));
  present(std::make_shared<NewMapViewController>(u"run.json"_s));
  ui::MapView& map = *find<ui::MapView>(u"mapView"_s);
  const size_t markerCount = map.annotations().size();
  tap(u"Pace"_s);
  shot(u"map-heat-speed"_s);
  // Only the start and the end remain in this style; the kilometer markers return with Distance.
  EXPECT_EQ(map.annotations().size(), 2U);
  tap(u"Distance"_s);
  EXPECT_EQ(map.overlays().size(), 1U);
  EXPECT_EQ(map.annotations().size(), markerCount);
  expectAnnotationsOnTheLine(map);
  tap(u"Done"_s);

  // A file that is not there gives no points, and with them goes the choice of styles.
  present(std::make_shared<NewMapViewController>(u"missing.json"_s));
  EXPECT_FALSE(shows(u"Pace"_s));
}

TEST_F(MapScreensTest, ThePaceStyleMarksMilesWhateverTheUnits) {
  finishRun();
  // An empty name supplies just a bare map. The test then attaches the pace style itself and has
  // it add its annotations.
  present(std::make_shared<NewMapViewController>(QString()));
  ui::MapView& map = *find<ui::MapView>(u"mapView"_s);
  RunPaceMapViewDelegate style(MapPointsProvider::pointsFromRecording(*recording));
  map.setDelegate(&style);
  style.addAnnotationsToMapView(map);
  map.setRegion(*style.region(), QMarginsF() + 30);
  shot(u"map-heat-pace"_s);
  // Allows the whole miles or one fewer: 10000 m give 6.21 - 0.5 = 5.71, so 5 or 6 pass. Ten
  // kilometer markers would fail, although the units are kilometers.
  EXPECT_NEAR(style.annotationsToBeRemoved().size(), recording->getSummary().distanceMeters / 1609.344 - 0.5, 1);
  expectAnnotationsOnTheLine(map);
}

}  // namespace
}  // namespace velora::screens

/*
 * Tests the map in two layers: first the arithmetic of MapViewport on its own, then a MapView in a
 * window, moved by code, finger and keys. The fixture is the view's delegate and writes the
 * callbacks it gets into one string, calls, so their order and pairing can be compared at a
 * glance. What is drawn is checked by reading single pixels at map coordinates. The tile test adds
 * a local server that can be told to answer with garbage.
 */
#include "ui/map/map_view.h"

#include "services/map_tiles/map_tile_store.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"

namespace velora::ui {
namespace {

constexpr MapCoordinate kPark{52.5145, 13.3501};
// The longitude span sets the scale: 0.02 degrees over a width of 320 is 16000 points to a degree.
// The latitude span is so small that it fits at that scale with room to spare.
constexpr MapRegion kAroundPark{kPark, {0.001, 0.02}};

TEST(MapViewport, ShowsTheRegionItWasGivenAndAnswersTheRegionItShows) {
  MapViewport viewport({320, 480});
  viewport.setRegion(kAroundPark);
  // Half the span east of the centre is the right edge.
  EXPECT_NEAR(viewport.pointForCoordinate({kPark.latitude, kPark.longitude + 0.01}).x(), 320, 1e-6);
  EXPECT_NEAR(viewport.pointForCoordinate(kPark).y(), 240, 1e-6);

  // The view is taller than the region asked for, so the region it answers has a larger latitude
  // span, measured from the top edge to the bottom one. Setting that region again must not change
  // the scale, or saving and restoring it would zoom a little each time.
  const MapRegion shown = viewport.region();
  EXPECT_NEAR(shown.span.latitudeDelta,
              viewport.coordinateForPoint({0, 0}).latitude - viewport.coordinateForPoint({0, 480}).latitude, 1e-12);
  viewport.setRegion(shown);
  EXPECT_NEAR(viewport.region().span.longitudeDelta, 0.02, 1e-8);
}

TEST(MapViewport, ClampsEmptySpansIgnoresNonsenseAndKeepsPadding) {
  MapViewport viewport({320, 480});
  // An empty span would need an endless scale, and it stops at 1. The region after it has no valid
  // centre and is ignored as a whole, so both scale and centre stay.
  viewport.setRegion({kPark, {0, 0}});
  viewport.setRegion({{NAN, 0}, {1, 1}});
  EXPECT_EQ(viewport.zoomScale(), 1);
  EXPECT_NEAR(viewport.region().center.latitude, kPark.latitude, 1e-9);

  const QRectF route(1e6, 1e6, 1000, 100);
  // Padding of 100 on the left and 20 on the right leaves 200 of the 320, so the 1000 wide route
  // is drawn at a fifth of its size, from x 100 to 300.
  viewport.setVisibleMapRect(route, {100, 0, 20, 0});
  EXPECT_NEAR(viewport.pointForMapPoint(route.topLeft()).x(), 100, 1e-6);
  EXPECT_NEAR(viewport.pointForMapPoint(route.topRight()).x(), 300, 1e-6);
}

class Map : public test::WindowTest, public MapViewDelegate {
protected:
  Map() {
    map = showBlank(u"Map"_s).add<MapView>({0, 0, 320, 416});
    // The delegate is set before the region, so each test starts with "(code)" in calls.
    map->setDelegate(this);
    map->setRegion(kAroundPark);
  }

  // An opening bracket here and a closing one in regionDidChange make a change that is left open,
  // or closed twice, visible in the string.
  void regionWillChange(MapView& changing, bool) override { calls += changing.isUserMoving() ? "(user" : "(code"; }
  void regionDidChange(MapView&, bool) override { calls += ')'; }
  void didFinishLoadingMap(MapView&) override { calls += " loaded"; }
  void didFailLoadingMap(MapView&) override { calls += " failed"; }

  // Named after the annotation's title so that find can look it up, and blue so that colorAt can
  // tell it from the overlays.
  MapAnnotationView* viewForAnnotation(MapView&, MapAnnotation& annotation) override {
    auto* view = new MapAnnotationView;
    view->setObjectName(annotation.title);
    view->setSize({10, 10});
    view->setBackgroundColor(Qt::blue);
    return view;
  }

  // The viewport counts in logical points but the grabbed image in device pixels, hence the ratio.
  // The coordinate must lie within the view, since there is no pixel to read outside it.
  QColor colorAt(MapCoordinate coordinate) {
    return map->grab().toImage().pixelColor(
        (map->viewport().pointForCoordinate(coordinate) * map->devicePixelRatio()).toPoint());
  }

  MapView* map;
  std::string calls;
};

TEST_F(Map, TellsOfEveryChangeInPairs) {
  EXPECT_EQ(std::exchange(calls, {}), "(code)");
  map->setRegion({kPark, {1, 1}}, true);
  map->setRegion(kAroundPark, true);
  // The second change starts while the first is still under way, so the first is closed before the
  // second opens. The last bracket comes only once the movement has settled.
  EXPECT_EQ(std::exchange(calls, {}), "(code)(code");
  settle();
  drag({100, 200}, {180, 240});
  EXPECT_EQ(std::exchange(calls, {}), ")(user)");
  // The park was in the middle of the 320 by 416 map and has moved exactly as far as the finger.
  EXPECT_EQ(map->viewport().pointForCoordinate(kPark).toPoint(), QPoint(160 + 80, 208 + 40));
  map->setSize({320, 200});
  EXPECT_EQ(calls, "(code)");
}

TEST_F(Map, ZoomsAboutTheFinger) {
  const MapCoordinate touched = map->viewport().coordinateForPoint({40, 36});
  finger.doubleTapAt(map->mapTo(&window, QPoint(40, 36)));
  settle();
  EXPECT_NEAR(map->region().span.longitudeDelta, 0.01, 1e-9);
  EXPECT_EQ(map->viewport().pointForCoordinate(touched).toPoint(), QPoint(40, 36));
}

TEST_F(Map, TheKeysThatReachItMoveAndZoomIt) {
  calls.clear();
  pressKey(Qt::Key_Tab);
  ASSERT_EQ(focusedName(), u"Map"_s);
  const QPoint park = map->viewport().pointForCoordinate(kPark).toPoint();
  pressKey(Qt::Key_Right);
  pressKey(Qt::Key_Up);
  // The arrows move the view and not the ground: going right shifts the park 80 to the left, a
  // quarter of the width, and going up shifts it down.
  EXPECT_EQ(map->viewport().pointForCoordinate(kPark).toPoint(), park + QPoint(-80, 80));
  const double span = map->region().span.longitudeDelta;
  // The factors refer to the span before the first key, not to the previous step: two halvings
  // reach 0.25 and Minus goes back to 0.5. Equal zooms in just as Plus does.
  for (const auto& [key, factor] : {std::pair{Qt::Key_Plus, 0.5}, {Qt::Key_Equal, 0.25}, {Qt::Key_Minus, 0.5}}) {
    pressKey(key);
    EXPECT_NEAR(map->region().span.longitudeDelta, span * factor, 1e-9) << key;
  }
  EXPECT_EQ(calls, "(user)(user)(user)(user)(user)");
  map->setInteractive(false);
  EXPECT_TRUE(map->accessibleDescription().isEmpty());
}

TEST_F(Map, OverlaysAndMarkersStayOnTheirPlaces) {
  // At 16000 points to a degree this is 240 right of the centre, at x 400 and so outside the map.
  // That is why no marker view exists until the drag brings it to x 250.
  const MapCoordinate east{kPark.latitude, kPark.longitude + 0.015};
  const auto marker = std::make_shared<MapAnnotation>(east, u"marker"_s);
  map->addAnnotation(marker);
  map->addOverlay(std::make_shared<MapPolygon>(QPolygonF(QRectF(0, 0, kMapWorldSize, kMapWorldSize)), Qt::black));
  map->addOverlay(std::make_shared<MapPolyline>(QPolygonF({mapPointForCoordinate(kPark), mapPointForCoordinate(east)}),
                                                Qt::red, 4));
  EXPECT_EQ(find(u"marker"_s), nullptr);
  EXPECT_EQ(colorAt(kPark), Qt::red);

  drag({250, 200}, {100, 230});
  EXPECT_EQ(colorAt(east), Qt::blue);
  // Some 26 points above the line's end, clear of both the marker and the line, only the polygon
  // that covers the whole world is left.
  EXPECT_EQ(colorAt({kPark.latitude + 0.001, east.longitude}), Qt::black);
  // Moving the annotation itself is enough: its view follows, and the end of the line shows again
  // where it stood.
  marker->setCoordinate(kPark);
  EXPECT_EQ(colorAt(east), Qt::red);
  EXPECT_EQ(colorAt(kPark), Qt::blue);
}

TEST_F(Map, FetchesTilesOnceAndShowsPlainGroundWithoutThem) {
  test::TestStandin standin;
  net::HTTPClient client;
  std::optional<map_tiles::MapTileStore> store(std::in_place);
  platform::UserDefaults::standard().set(map_tiles::kMapTileURLTemplate,
                                         standin.server.address() + u"/tiles/{z}/{x}/{y}.png"_s);
  standin.server.faults().add("/tiles", standin::Fault::Garbage);
  wait(1);
  EXPECT_EQ(calls, "(code) failed");
  EXPECT_LT(colorAt(kPark).lightness(), 64);

  standin.server.faults().clear();
  // The same region once more is enough to ask again for tiles that failed. The tile that holds
  // the park is therefore requested twice, once for garbage and once for the picture.
  map->setRegion(kAroundPark);
  wait(1);
  EXPECT_EQ(calls, "(code) failed(code) loaded");
  EXPECT_EQ(standin.server.received("/tiles/14/8799/5373.png").size(), 2);

  const size_t requests = standin.server.received().size();
  // emplace destroys the old store before it builds the new one, so nothing held only in the first
  // can help. The tiles appear with no further request, which shows that they outlive the store.
  store.emplace();
  map->setRegion(kAroundPark);
  wait(1);
  EXPECT_GT(colorAt(kPark).lightness(), 128);
  EXPECT_EQ(standin.server.received().size(), requests);
  shot(u"map_tiles"_s);
}

}  // namespace
}  // namespace velora::ui

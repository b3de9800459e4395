/*
 * Checks how a tile's column, row and zoom become its address, and whether the overlay then
 * changes the picture of a map. The drawing test compares a map with and without the overlay while
 * it switches the network off and on, so its steps build on the tiles that earlier ones fetched.
 */
#include "screens/map/districts/custom_overlay_view.h"
#include "screens/map/districts/map_convert.h"
#include "screens/map/districts/vl_url_cache.h"
#include "support/standin/test_standin.h"
#include "support/ui/test_window.h"

namespace velora::screens {
namespace {

TEST(MapConvertTest, WritesAsManyDigitPairsAsTheZoomNeeds) {
  // The path writes column and row in base 20, one folder for each digit pair. Zoom 14 goes up to
  // 16383, which needs four: 2620 is 0, 6, 11, 0 and 6331 is 0, 15, 16, 11. Leading zeros stay, as
  // at zoom 10.
  EXPECT_EQ(MapConvert::getTileUrl(u"B"_s, 2, 3, 1), u"B/2/3_1.PNG"_s);
  EXPECT_EQ(MapConvert::getTileUrl(u"B"_s, 5, 31, 1), u"B/5/1_0/11_1.PNG"_s);
  EXPECT_EQ(MapConvert::getTileUrl(u"B"_s, 10, 300, 200), u"B/10/0_0/15_10/0_0.PNG"_s);
  EXPECT_EQ(MapConvert::getTileUrl(u"B"_s, 14, 2620, 6331), u"B/14/0_0/6_15/11_16/0_11.PNG"_s);
  EXPECT_EQ(zoomLevelForZoomScale(1.0 / 64, 1), 14);
  EXPECT_EQ(zoomLevelForZoomScale(1.0 / 64, 2), 14);
  EXPECT_EQ(zoomLevelForMapRect({0, 0, 16384, 16384}, 1), 13);
}

class DistrictsTest : public test::TestStandin, public test::WindowTest {
protected:
  DistrictsTest() : WindowTest(TestStandin::options()) {}

  /// Whether the districts change the look of the map around this place.
  bool showsDistrictsAt(ui::MapCoordinate place) {
    ui::View& ground = showBlank(u"Districts"_s);
    auto* map = ground.add<ui::MapView>(ground.bounds());
    map->setRegion({place, {0.1, 0.1}});
    const QImage plain = map->grab().toImage();
    map->addOverlay(std::make_shared<CustomOverlayView>(districts, *map));
    // This first drawing makes the overlay ask for its tiles; they can show only in the picture
    // taken after the wait.
    map->grab();
    wait(1);
    return map->grab().toImage() != plain;
  }

  bool online = true;
  // The client asks anew through the captured fixture, so a test goes offline by setting the flag.
  net::HTTPClient client{[this] { return online; }};
  VLURLCache cache;
  std::shared_ptr<TileOverlay> districts = std::make_shared<CDistrictsTileOverlay>();
};

TEST_F(DistrictsTest, CountsRowsFromTheSouth) {
  // The row is flipped before it is written: 16383 - 9852 = 6531, which is 0, 16, 6, 11 in base
  // 20.
  EXPECT_TRUE(districts->urlForPoint(2620, 9852, 14).endsWith(u"/maptiles/current/14/0_0/6_16/11_6/0_11.PNG"_s));
}

TEST_F(DistrictsTest, DrawsOnlyInsideItsBoxAndFetchesAgainAfterAFailure) {
  EXPECT_FALSE(showsDistrictsAt({52, -90}));
  EXPECT_FALSE(showsDistrictsAt({40, -60}));
  // The offline attempt must come before any success here, since afterwards the tiles show even
  // without a network, as the last check expects.
  online = false;
  EXPECT_FALSE(showsDistrictsAt({30, -90}));
  online = true;
  EXPECT_TRUE(showsDistrictsAt({30, -90}));
  shot(u"map-districts"_s);
  online = false;
  EXPECT_TRUE(showsDistrictsAt({30, -90}));
}

}  // namespace
}  // namespace velora::screens

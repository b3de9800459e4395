/*
 * Checks the geometry and colours from which routes are drawn, without a screen. Route points are
 * cut into stretches and given distance markers, fragments and paths are widened into triangle
 * strips, and speeds become ratios that pick a colour. Many of the inputs are degenerate, such as
 * repeated points, gaps, hairpins and empty speed lists.
 */
#include "screens/map/drawing/pace_colors.h"
#include "screens/map/drawing/route_shapes.h"
#include "screens/map/drawing/route_strip.h"
#include "screens/map/heat/vl_pace_path_overlay.h"

namespace velora::screens {
namespace {

using Fragments = std::vector<engine::ActivityRecordingDisplayFragment>;

TEST(PaceColorsTest, EachMapHasItsOwnRamp) {
  // The first ramp reaches yellow at 0.65, so 0.325 lies halfway from red, with a green of 128.
  // The overlay's ramp also takes ratios outside 0 to 1.
  const std::pair<QColor, QRgb> cases[] = {
      {routeMapColorForRatio(0.325F), 0xffff8000}, {routeMapColorForRatio(0.65F), 0xffffff00},
      {routeMapColorForRatio(1), 0xff00ff00},      {overlayColorForRatio(-0.1F), 0xff800000},
      {overlayColorForRatio(0.5F), 0xffffff00},    {overlayColorForRatio(1.2F), 0xff00ff00},
      {heatMapColorForRatio(0.25F), 0xfff06212},   {heatMapColorForRatio(0.5F), 0xfff8a800},
      {heatMapColorForRatio(1), 0xff70e30e}};
  for (const auto& [color, expected] : cases) {
    EXPECT_EQ(color.rgb(), expected);
  }
}

TEST(RouteShapesTest, StretchesShareEndPointsThatCountOnceTowardMarkers) {
  const RoutePoints points(1000, {.distanceToPrevious = 3.5});
  const auto stretches = stretchesOf(points, 4);
  ASSERT_EQ(stretches.size(), 249U);
  // Equal addresses show that the stretches are views into the points, which therefore have to
  // outlive them.
  EXPECT_EQ(&stretches[0].back(), &stretches[1].front());
  // Each stretch has four pieces, and the three pieces left of 999 are dropped: 249 × 4 + 1 = 997
  // points. Counting shared ends twice would give 1245 points, about 4357 m, and a fourth marker.
  EXPECT_EQ(coveredBy(stretches).size(), 997U);
  EXPECT_EQ(distanceAnnotations(coveredBy(stretches), 1000).size(), 3U);
}

TEST(RouteShapesTest, MarkersCarryTheExcessAndNumberAGapByItsEnd) {
  RoutePoints points;
  // The running totals are 0, 700, 1400, 2100, 2800 and 5100 m, and each latitude is the point's
  // index. Kilometer 1 falls on point 2 and its spare 400 m bring kilometer 2 on point 3. The last
  // piece passes 3, 4 and 5 at once and gets a single marker, numbered 5.
  for (const double meters : {0, 700, 700, 700, 700, 2300}) {
    points.push_back({.coordinate = {static_cast<double>(points.size()), 0}, .distanceToPrevious = meters});
  }
  std::vector<std::pair<int, double>> markers;
  for (const auto& marker : distanceAnnotations(points, 1000)) {
    markers.emplace_back(marker->title.toInt(), marker->coordinate().latitude);
  }
  EXPECT_EQ(markers, (decltype(markers){{1, 2}, {2, 3}, {5, 5}}));
}

TEST(RouteStripTest, BreaksOnlyAtGapsAndSkipsFragmentsOfNoLength) {
  Fragments fragments{{{0, 0}, 0, {10, 0}, 1}, {{10, 0}, 1, {10, 0}, 2}, {{10, 0}, 2, {10, 10}, 3}};
  // Four vertices for each of the two fragments that have a length; the middle one adds none.
  EXPECT_EQ(routeStrip(fragments, nullptr).size(), 8U);
  fragments.push_back({{50, 50}, 4, {60, 50}, 5});
  const auto strip = routeStrip(fragments, nullptr);
  ASSERT_EQ(strip.size(), 14U);
  // Two repeated vertices bridge the gap, 8 + 2 + 4 = 14, so the triangles between the parts have
  // no area and paint nothing.
  EXPECT_EQ(strip[8].position, strip[7].position);
  EXPECT_EQ(strip[9].position, strip[10].position);
  EXPECT_NEAR(strip[0].position.y(), 8.135, 0.001);
}

TEST(RouteStripTest, PlacesSpeedsBetweenTheBounds) {
  const SpeedProfile profile = SpeedProfile::of({0, 2, 4});
  // The ratios fit bounds of 2 and 4, with the zero left out of the lower one: (0 - 2) / 2 = -1.
  EXPECT_FLOAT_EQ(profile.ratioAt(0), -1);
  EXPECT_FLOAT_EQ(profile.ratioAt(15), 0.5);
  EXPECT_FLOAT_EQ(profile.ratioAt(999), 1);
  // Bounds this close would blow up tiny differences, so the ratio is a share of the top speed
  // instead. A top speed of 1 for all zeros keeps a division by it finite.
  EXPECT_FLOAT_EQ(SpeedProfile::of({2, 2.005F}).ratioAt(0), 2 / 2.005F);
  EXPECT_EQ(SpeedProfile::of({0, 0}).maxSpeed, 1);
  EXPECT_EQ(SpeedProfile::of({}).ratioAt(5), 0);
}

TEST(TriangleStripTest, CoversEachPixelOnceAndStaysInsideTheImage) {
  QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Half transparent on purpose: a pixel on the shared diagonal painted twice would come out near
  // 192, and one left out would stay 0.
  const QColor color(255, 0, 0, 128);
  const std::vector<StripVertex> square{{{-4, -4}, color}, {{-4, 12}, color}, {{12, -4}, color}, {{12, 12}, color}};
  fillTriangleStrip(image, square);
  for (int pixel = 0; pixel < 64; ++pixel) {
    ASSERT_EQ(qAlpha(image.pixel(pixel % 8, pixel / 8)), 128) << pixel;
  }
}

TEST(PacePathTest, UntwistsTheStripAndSurvivesHairpinsAndRepeatedPoints) {
  using Points = std::vector<QPointF>;
  EXPECT_EQ(pacePathVertices(Points{{0, 0}, {10, 0}, {20, 0}}, 2),
            (Points{{0, -1}, {0, 1}, {10, -1}, {10, 1}, {20, -1}, {20, 1}}));
  const Points hairpin = pacePathVertices(Points{{0, -1}, {10, 0}, {0, 1}}, 2);
  // The corner stays half a width from the tip, where a mitred one would reach about ten units
  // past it.
  EXPECT_DOUBLE_EQ(hairpin[2].x(), 10);
  EXPECT_DOUBLE_EQ(std::abs(hairpin[2].y()), 1);
  for (const QPointF& vertex : pacePathVertices(Points{{0, 0}, {0, 0}, {5, 0}, {5, 0}, {5, 0}}, 2)) {
    // A direction taken from two equal points has no length to divide by; the sum shows a bad
    // value in either coordinate.
    EXPECT_TRUE(std::isfinite(vertex.x() + vertex.y()));
  }

  VLPacePathOverlay overlay(QPolygonF({{0, 0}, {10, 0}, {20, 0}}), {Qt::red, Qt::green, Qt::blue});
  overlay.buildVertexDataForLineWidth(2);
  // Three points give four vertices here, and the last of them carries the second colour, not the
  // third.
  ASSERT_EQ(overlay.mapVertices().size(), 4U);
  EXPECT_EQ(overlay.mapVertices().back().color, QColor(Qt::green));
}

}  // namespace
}  // namespace velora::screens

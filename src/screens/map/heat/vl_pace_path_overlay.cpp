/*
 * Draws a route as a wide line whose colour changes from point to point, one map tile at a time.
 * Each point is widened into two vertices, set apart along a direction that suits the bend there,
 * and the pairs are then ordered into a strip without twists. The strip is kept in map points for
 * the width last asked for. A tile copies it, converts the copy to its own pixels and paints it
 * into an image.
 */
#include "screens/map/heat/vl_pace_path_overlay.h"

#include <QPainter>

namespace velora::screens {
namespace {

constexpr int kTilePixels = 256;
// 70 degrees: the two sides of a sharper bend nearly lie on each other.
constexpr double kHairpinRad = 1.2217305;
// 170 degrees: a wider bend has no bisector to speak of.
constexpr double kStraightRad = 2.9670596;

// A road is drawn wider the closer the map is, but stays visible from afar.
constexpr double kClosestRoadPoints = 16;
constexpr double kRoadPointsPerZoomLevel = 1.25;
constexpr double kNarrowestRoadPoints = 7;

// A scale of 1 gives 16 points and 1/16 gives 11. At 1/256 the sum would be 6, so the lower limit
// of 7 holds.
double roadWidthPoints(double zoomScale) {
  return std::max(kClosestRoadPoints + kRoadPointsPerZoomLevel * std::log2(zoomScale), kNarrowestRoadPoints);
}

/// The zero vector stays as it is.
QPointF unit(const QPointF& vector) {
  const double length = std::hypot(vector.x(), vector.y());
  return length > 0 ? vector / length : QPointF();
}

QPointF turned(const QPointF& vector) {
  return {-vector.y(), vector.x()};
}

QPointF innerOffset(const QPointF& previous, const QPointF& point, const QPointF& next) {
  const QPointF ahead = unit(next - point);
  const QPointF behind = unit(previous - point);
  // Rounding can carry the product of two unit vectors just past 1, for which the arc cosine is
  // NaN. Straight on is 180 degrees here, and turning back is 0.
  const double angle = std::acos(std::clamp(QPointF::dotProduct(ahead, behind), -1.0, 1.0));
  // A repeated point makes no bend.
  if (angle >= kStraightRad || ahead.isNull() || behind.isNull()) {
    // Uses the normal of the line between the neighbours, which still has a direction if one of
    // them repeats the point.
    return unit(turned(next - previous));
  }
  // Halfway between the two sides of a hairpin the bisector runs along them, so a quarter turn
  // makes it point across. In wider bends the bisector itself points to the inside.
  return unit(angle < kHairpinRad ? turned(ahead + behind) : ahead + behind);
}

// The ends have one neighbour and use the normal of their only segment, so there must be at least
// two points.
QPointF offsetAt(std::span<const QPointF> points, size_t index) {
  if (index == 0) {
    return unit(turned(points[0] - points[1]));
  }
  if (index + 1 == points.size()) {
    return unit(turned(points[index - 1] - points[index]));
  }
  return innerOffset(points[index - 1], points[index], points[index + 1]);
}

// The line has no ends here, only the segment does. The share is how far along the segment they
// meet, from 0 to 1; parallel lines count as not crossing.
bool lineCrossesSegment(const QLineF& line, const QLineF& segment) {
  const QPointF across = turned(line.p2() - line.p1());
  const double approach = QPointF::dotProduct(across, segment.p2() - segment.p1());
  if (approach == 0) {
    return false;
  }
  const double share = QPointF::dotProduct(across, line.p1() - segment.p1()) / approach;
  return share >= 0 && share <= 1;
}

}  // namespace

std::vector<QPointF> pacePathVertices(std::span<const QPointF> points, double lineWidth) {
  std::vector<QPointF> vertices;
  if (points.size() < 2) {
    return vertices;
  }
  for (size_t index = 0; index < points.size(); ++index) {
    const QPointF offset = offsetAt(points, index) * lineWidth / 2;
    vertices.push_back(points[index] + offset);
    vertices.push_back(points[index] - offset);
  }
  // An offset may point to either side. A quad whose diagonals do not cross is twisted.
  for (size_t pair = 2; pair < vertices.size(); pair += 2) {
    // Each pair is compared with the one before it, which is already in order. For points (0, 0)
    // and (1, 0) in the middle of a straight line, the pairs may be (0, -1), (0, 1) and (1, 1),
    // (1, -1); the diagonals are then parallel, and the second pair is swapped.
    if (!lineCrossesSegment({vertices[pair - 1], vertices[pair]}, {vertices[pair - 2], vertices[pair + 1]})) {
      std::swap(vertices[pair], vertices[pair + 1]);
    }
  }
  return vertices;
}

VLPacePathOverlay::VLPacePathOverlay(const QPolygonF& mapPoints, const std::vector<QColor>& colors) {
  // If the lists differ in length, the surplus of the longer one is ignored.
  const size_t count = std::min<size_t>(mapPoints.size(), colors.size());
  for (size_t index = 0; index + 1 < count; ++index) {
    points_.push_back(QVector2D(mapPoints[index]).toPointF());
    // Going through `rgb` drops any transparency, so the path is opaque even where it overlaps
    // itself.
    colors_.push_back(QColor(colors[index].rgb()));
  }
}

void VLPacePathOverlay::buildVertexDataForLineWidth(float lineWidth) {
  // Stores the new width and compares the old one in a single step. The initial 0 makes the first
  // real width build the strip.
  if (std::exchange(currentScale_, lineWidth) == lineWidth) {
    return;
  }
  vertices_.clear();
  for (const QPointF& position : pacePathVertices(points_, lineWidth)) {
    // The size is read before the vertex is added, so vertices 0 and 1 take colour 0, and vertices
    // 2 and 3 take colour 1.
    vertices_.push_back({position, colors_[vertices_.size() / 2]});
  }
}

void VLOverlayView::drawTile(QPainter& painter, const ui::OverlayTile& tile) {
  const double widthPoints = roadWidthPoints(tile.zoomScale);
  if (!tile.touches(overlay_.mapRect, widthPoints / 2)) {
    return;
  }
  overlay_.buildVertexDataForLineWidth(static_cast<float>(widthPoints / tile.zoomScale));
  // This is a copy because the positions are changed below, while the cached ones must stay in map
  // points for the next tile.
  std::vector<StripVertex> strip = overlay_.mapVertices();
  for (StripVertex& vertex : strip) {
    vertex.position = (vertex.position - tile.mapRect.topLeft()) * kTilePixels / tile.mapRect.width();
  }
  QImage image(kTilePixels, kTilePixels, QImage::Format_ARGB32_Premultiplied);
  // A new image holds undefined pixels, and the strip is blended over whatever is there.
  image.fill(Qt::transparent);
  fillTriangleStrip(image, strip);
  painter.drawImage(tile.rectFor(tile.mapRect), image);
}

}  // namespace velora::screens

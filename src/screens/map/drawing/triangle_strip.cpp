/*
 * Paints a triangle strip into an image in software, pixel by pixel. Positions are scaled to
 * pixels, each triangle is cut into rows, and every pixel centre inside it gets a colour weighted
 * by its nearness to the three corners. If there is a texture, its sample multiplies that colour.
 * Colours stay unpremultiplied until they are blended over the pixel, which is premultiplied.
 */
#include "screens/map/drawing/triangle_strip.h"

#include <array>

#include <QImage>
#include <QVector4D>

namespace velora::screens {
namespace {

/// Red, green, blue and alpha from 0 to 1.
using Channels = QVector4D;

Channels channelsOf(QRgb color) {
  return Channels(qRed(color), qGreen(color), qBlue(color), qAlpha(color)) / 255;
}

struct Corner {
  QPointF pixel;
  Channels color;
  float across;
};

double cross(const QPointF& a, const QPointF& b) {
  return a.x() * b.y() - a.y() * b.x();
}

Channels sample(std::span<const QRgb> texture, float across) {
  // Texture pixels have their centres at half steps, hence the 0.5. In a row of four, 0.5 across
  // gives position 1.5, an equal mix of pixels 1 and 2. The clamp holds the end pixels' colour out
  // to the edges.
  const float position = std::clamp(across * texture.size() - 0.5F, 0.0F, texture.size() - 1.0F);
  const auto left = static_cast<size_t>(position);
  const float share = position - left;
  const Channels mixed =
      channelsOf(texture[left]) * (1 - share) + channelsOf(texture[std::min(left + 1, texture.size() - 1)]) * share;
  // A clear pixel fades its neighbour without darkening it, which would leave smudges where the strip overlaps itself.
  return {mixed.toVector3DAffine(), mixed.w()};
}

void blendOver(QRgb& pixel, Channels color) {
  const float alpha = color.w();
  // With this set to 1, multiplying by alpha premultiplies the colour and leaves alpha itself in
  // the fourth channel.
  color.setW(1);
  const Channels levels = (color * alpha + channelsOf(pixel) * (1 - alpha)) * 255;
  pixel = qRgba(qRound(levels.x()), qRound(levels.y()), qRound(levels.z()), qRound(levels.w()));
}

/// The first of `count` pixels whose centre is not before `edge`. A pixel on the border of two triangles thus belongs
/// to exactly one of them.
int firstPixelFrom(double edge, int count) {
  // Pixel 2 has its centre at 2.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3. The same
  // function gives the exclusive end of a run, and the clamp keeps both within the image.
  return static_cast<int>(std::clamp<double>(std::ceil(edge - 0.5), 0, count));
}

// The two corners must differ in height, or this divides by zero.
double edgeAt(const Corner& upper, const Corner& lower, double y) {
  const QPointF edge = lower.pixel - upper.pixel;
  return upper.pixel.x() + edge.x() * (y - upper.pixel.y()) / edge.y();
}

void fillTriangle(QImage& image, std::array<Corner, 3> corners, std::span<const QRgb> texture) {
  std::ranges::sort(corners, {}, [](const Corner& corner) { return corner.pixel.y(); });
  const auto& [top, middle, bottom] = corners;
  const double area = cross(middle.pixel - top.pixel, bottom.pixel - top.pixel);
  // Drops triangles without area, among them those that bridge a gap in a strip, and also areas
  // that are infinite or NaN.
  if (!std::isnormal(area)) {
    return;
  }
  const int endRow = firstPixelFrom(bottom.pixel.y(), image.height());
  for (int row = firstPixelFrom(top.pixel.y(), image.height()); row < endRow; ++row) {
    const double y = row + 0.5;
    const double longEdge = edgeAt(top, bottom, y);
    // The longest edge runs from top to bottom, and the other side changes edge at the middle
    // corner. A row centre lies at or below the top and above the bottom, so whichever edge is
    // chosen has some height, even if two corners are level.
    const double shortEdge = y < middle.pixel.y() ? edgeAt(top, middle, y) : edgeAt(middle, bottom, y);
    const int endColumn = firstPixelFrom(std::max(longEdge, shortEdge), image.width());
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = firstPixelFrom(std::min(longEdge, shortEdge), image.width()); column < endColumn; ++column) {
      const QPointF fromTop = QPointF(column + 0.5, y) - top.pixel;
      // Each weight is the area of a part of the triangle over the whole. Both areas carry the
      // same sign, so it does not matter which way round the corners run.
      const auto ofMiddle = static_cast<float>(cross(fromTop, bottom.pixel - top.pixel) / area);
      const auto ofBottom = static_cast<float>(cross(middle.pixel - top.pixel, fromTop) / area);
      const float ofTop = 1 - ofMiddle - ofBottom;
      Channels color = top.color * ofTop + middle.color * ofMiddle + bottom.color * ofBottom;
      if (!texture.empty()) {
        color *= sample(texture, top.across * ofTop + middle.across * ofMiddle + bottom.across * ofBottom);
      }
      blendOver(pixels[column], color);
    }
  }
}

}  // namespace

void fillTriangleStrip(QImage& image, std::span<const StripVertex> vertices, std::span<const QRgb> texture) {
  const auto corner = [&, scale = image.devicePixelRatio()](size_t index) {
    const StripVertex& vertex = vertices[index];
    return Corner{vertex.position * scale, channelsOf(vertex.color.rgba()), vertex.across};
  };
  // Each vertex after the second closes a triangle with the two before it, so fewer than three
  // draw nothing. Where triangles overlap, later ones are blended over earlier ones.
  for (size_t last = 2; last < vertices.size(); ++last) {
    fillTriangle(image, {corner(last - 2), corner(last - 1), corner(last)}, texture);
  }
}

}  // namespace velora::screens

#pragma once

#include <span>

#include <QColor>
#include <QPointF>

class QImage;

namespace velora::screens {

struct StripVertex {
  QPointF position;
  QColor color;
  /// Where the texture is read, from 0 at one edge of the strip to 1 at the other.
  float across = 0;
};

/// Fills the triangle of every three vertices in a row, blending their colours, over what a premultiplied ARGB image
/// holds. Positions are in points, by the image's pixel ratio. The colours tint the texture, a row of such pixels.
void fillTriangleStrip(QImage& image, std::span<const StripVertex> vertices, std::span<const QRgb> texture = {});

}  // namespace velora::screens

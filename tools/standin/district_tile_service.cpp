/*
 * Draws a map tile on request: an opaque border around a translucent fill, in a colour derived
 * from the tile's path. Nothing is stored, and the same path gives the same picture.
 */
#include "tools/standin/district_tile_service.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include "platform/text.h"

namespace velora::standin {
namespace {

constexpr int kTilePixels = 256;
constexpr int kBorderPixels = 4;
constexpr int kTintAlpha = 70;

QImage drawDistrict(const QString& meshCode) {
  // The fixed seed 0 keeps the hue from changing between runs.
  QColor color = QColor::fromHsv(static_cast<int>(qHash(meshCode, 0) % 360), 180, 230);
  QImage image(kTilePixels, kTilePixels, QImage::Format_ARGB32);
  image.fill(color);
  color.setAlpha(kTintAlpha);
  QPainter painter(&image);
  // Source mode overwrites the pixels, alpha included. Blending over the opaque fill would leave
  // the middle opaque.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(image.rect().marginsRemoved(QMargins() + kBorderPixels), color);
  return image;
}

}  // namespace

Response DistrictTileService::handle(const Request& request) {
  // Takes one to four pairs of numbers from 0 to 19. The capture, such as "/3_12/0_19", leaves out
  // the zoom, which therefore does not affect the colour.
  static const QRegularExpression kPath(uR"(^/maptiles/current/\d+((?:/1?\d_1?\d){1,4})\.PNG$)"_s);
  const QRegularExpressionMatch match = kPath.match(request.path());
  if (!match.hasMatch()) {
    return Response::notFound();
  }
  QBuffer png;
  drawDistrict(match.captured(1)).save(&png, "PNG");
  return {200, "image/png", png.data()};
}

}  // namespace velora::standin

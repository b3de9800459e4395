/*
 * Draws each tile afresh from the last two numbers of the path and answers it as a PNG. The first
 * number has to be there but does not change the picture.
 */
#include "tools/standin/tile_service.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include "platform/text.h"

namespace velora::standin {
namespace {

constexpr int kTilePixels = 256;
constexpr int kBlocksPerSide = 4;
constexpr int kStreetPixels = 6;
constexpr int kBlocksPerPark = 7;
constexpr QColor kStreet{255, 255, 255};
constexpr QColor kHouses{226, 222, 214};
constexpr QColor kPark{190, 226, 170};

QImage drawTile(int x, int y) {
  constexpr int kBlockPixels = kTilePixels / kBlocksPerSide;
  QImage image(kTilePixels, kTilePixels, QImage::Format_RGB32);
  image.fill(kStreet);
  QPainter painter(&image);
  for (int block = 0; block < kBlocksPerSide * kBlocksPerSide; ++block) {
    // Blocks are 64 pixels apart and 58 wide, which leaves the white fill as streets to their
    // right and below. Block 5 is in column 1, row 1, so its corner is (64, 64).
    const QPoint corner = QPoint(block % kBlocksPerSide, block / kBlocksPerSide) * kBlockPixels;
    // The fixed seed gives a tile the same parks at each request; about one block in seven is a
    // park.
    const bool isPark = qHashMulti(0, x, y, block) % kBlocksPerPark == 0;
    painter.fillRect(QRect(corner, QSize(1, 1) * (kBlockPixels - kStreetPixels)), isPark ? kPark : kHouses);
  }
  return image;
}

}  // namespace

Response TileService::handle(const Request& request) {
  static const QRegularExpression kPath(uR"(^/\d+/(\d+)/(\d+)\.png$)"_s);
  const QRegularExpressionMatch match = kPath.match(request.path());
  if (!match.hasMatch()) {
    return Response::notFound();
  }
  QBuffer png;
  drawTile(match.captured(1).toInt(), match.captured(2).toInt()).save(&png, "PNG");
  return {200, "image/png", png.data()};
}

}  // namespace velora::standin

/*
 * Builds a tile's address from the base, the zoom level and a path of column and row digits. The
 * world's size sets the full length of the path, and the zoom level then shortens it.
 */
#include "screens/map/districts/map_convert.h"

#include "platform/text.h"

namespace velora::screens {
namespace {

constexpr int kBase = 20;
constexpr double kEquatorMeters = 40075016.6854;
constexpr double kTileSide = 256;

/// The leading digit pairs that the server leaves out at a zoom level.
int digitsLeftOut(int zoomLevel) {
  // Levels 0 to 4 drop three pairs, 5 to 8 two and 9 to 12 one; others keep the whole path.
  if (zoomLevel < 0 || zoomLevel > 12) {
    return 0;
  }
  if (zoomLevel > 8) {
    return 1;
  }
  return zoomLevel > 4 ? 2 : 3;
}

}  // namespace

QString MapConvert::getTileUrl(const QString& base, int zoomLevel, int column, int row) {
  const int length = getMeshCodeLength({kEquatorMeters, kEquatorMeters}, {kTileSide, kTileSide});
  return u"%1/%2/%3.PNG"_s.arg(base, QString::number(zoomLevel),
                               getMeshCodeString(column, row, length - digitsLeftOut(zoomLevel)));
}

int MapConvert::getMeshCodeLength(const QSizeF& worldSize, const QSizeF& tileSize) {
  const double tiles = std::max(worldSize.width() / tileSize.width(), worldSize.height() / tileSize.height());
  int digits = 0;
  // The world here is 156544 tiles wide, so the highest index is 156543, which takes 4 digits in
  // base 20.
  for (int highest = qCeil(tiles) - 1; highest > 0; highest /= kBase) {
    ++digits;
  }
  return digits;
}

QString MapConvert::getMeshCodeString(int column, int row, int length) {
  QStringList pairs;
  // Small numbers are padded with "0_0" and higher digits are dropped. Column 131 and row 236 at
  // length 2 give "6_11/11_16".
  for (; pairs.size() < length; column /= kBase, row /= kBase) {
    pairs.prepend(u"%1_%2"_s.arg(column % kBase).arg(row % kBase));
  }
  return pairs.join(u'/');
}

}  // namespace velora::screens

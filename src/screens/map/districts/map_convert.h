#pragma once

#include <QSizeF>
#include <QString>

namespace velora::screens {

/// The district server's addresses, in which a tile's column and row are a path of base-20 digit pairs.
class MapConvert {
public:
  MapConvert() = delete;

  /// The row counts from the south.
  static QString getTileUrl(const QString& base, int zoomLevel, int column, int row);
  /// The digits that the highest column or row of such a world takes.
  static int getMeshCodeLength(const QSizeF& worldSize, const QSizeF& tileSize);
  /// The lowest `length` digit pairs, the most significant first: "6_15/11_16/0_11".
  static QString getMeshCodeString(int column, int row, int length);
};

}  // namespace velora::screens

#pragma once

#include <memory>

#include <QRectF>
#include <QString>

class QColor;
class QImage;
class QPainter;

namespace velora::ui {

/// A picture measured in points; cheap to copy. Our own are drawings, sharp at any size. A null image draws nothing.
class Image {
public:
  Image() = default;
  /// One pixel is `1 / devicePixelRatio` points.
  explicit Image(const QImage& pixels);

  /// "chevron.png" and "chevron" both name resources/images/chevron.svg. Null, and logged, when there is none.
  static Image named(const QString& name);
  /// Decodes a PNG, JPEG or the like; null for anything else.
  static Image fromData(const QByteArray& data);

  bool isNull() const { return !source_; }
  explicit operator bool() const { return !isNull(); }
  /// Empty unless the image is one of our own.
  QString name() const;
  QSizeF size() const;
  double width() const { return size().width(); }
  double height() const { return size().height(); }

  /// A copy that grows only by its middle: the point after the left cap and the one below the top cap. A cap of 0
  /// scales that axis as a whole.
  Image stretchable(double leftCap, double topCap) const;
  /// A copy of the same shape in one colour.
  Image tinted(const QColor& color) const;

  void draw(QPainter& painter, const QRectF& target) const;
  /// At its own size, on whole points.
  void drawCentered(QPainter& painter, const QPointF& center) const;
  QImage toPixels(double pixelsPerPoint = 1) const;

  bool operator==(const Image&) const = default;

private:
  class Source;

  std::shared_ptr<Source> source_;
  QSizeF caps_{0, 0};
  /// ARGB; 0 keeps the image's own colours.
  unsigned tint_ = 0;
};

}  // namespace velora::ui

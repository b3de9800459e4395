/*
 * Draws pictures from a `Source` that copies of an `Image` share, while caps and tint belong to
 * each copy. `draw` works out the size in device pixels and gets a pixmap of it from the source,
 * which renders one only if the pixmap cache has none. Without caps the pixmap is drawn whole.
 * With them it is cut into three bands each way: `bandEdges` places them, `onPixels` aligns them
 * and `sourceEdges` finds the matching pixels.
 */
#include "ui/core/image.h"

#include <QPixmapCache>
#include <QSvgRenderer>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velora::ui {
namespace {

/// The four edges of the three bands into which a cap cuts a length; `natural` is the image's own length.
std::array<double, 4> bandEdges(double start, double length, double natural, double cap) {
  // Without a cap, without a whole point after it, or with too little room for both caps, the
  // middle band takes the whole length and the outer two are empty.
  if (cap <= 0 || cap + 1 > natural || length < natural - 1) {
    return {start, start, start + length, start + length};
  }
  // One point of the image stretches and the rest keeps its size: a length of 100 for an image of
  // 21 with a cap of 10 gives the edges 0, 10, 90 and 100.
  return {start, start + cap, start + length - (natural - cap - 1), start + length};
}

/// The edges moved to the nearest whole pixel of a device that maps x to `scale * x + offset`. Bands that meet on a
/// fraction of a pixel would each blend into it by half, and leave a faint seam between them.
std::array<double, 4> onPixels(std::array<double, 4> edges, double scale, double offset) {
  for (double& edge : edges) {
    // Rounds in device pixels and maps back: at scale 1.5 and offset 0, edge 11 falls on 16.5, is
    // moved to 17 and returns as 11.33.
    edge = (std::round(scale * edge + offset) - offset) / scale;
  }
  return edges;
}

/// The edges in the pixmap's pixels of the bands drawn between `to`: its caps as many pixels wide as they are drawn,
/// so that they are copied rather than resampled, and at least one pixel between them to stretch.
std::array<double, 4> sourceEdges(const std::array<double, 4>& to, int pixels, double pixelsPerPoint) {
  // Caps of 10 points at 2 pixels a point, in a pixmap of 42, give the edges 0, 20, 22 and 42.
  const double first = std::min(std::round((to[1] - to[0]) * pixelsPerPoint), pixels - 1.0);
  const double last = std::min(std::round((to[3] - to[2]) * pixelsPerPoint), pixels - first - 1);
  if (first <= 0 && last <= 0) {
    return {0, 0, static_cast<double>(pixels), static_cast<double>(pixels)};
  }
  return {0, first, pixels - last, static_cast<double>(pixels)};
}

}  // namespace

class Image::Source {
public:
  explicit Source(QImage pixels) : pixels_(std::move(pixels)) {}
  Source(QString name, std::unique_ptr<QSvgRenderer> drawing) : name_(std::move(name)), drawing_(std::move(drawing)) {}

  const QString& name() const { return name_; }
  QSizeF size() const { return drawing_ ? QSizeF(drawing_->defaultSize()) : pixels_.deviceIndependentSize(); }

  QPixmap rendered(const QSize& pixelSize, unsigned tint) const {
    // The name tells drawings apart and the cache key tells pixel images apart, as these have no
    // name. Size and tint belong in the key because they are rendered into the pixmap.
    const QString key =
        u"%1/%2/%3x%4/%5"_s.arg(name_).arg(pixels_.cacheKey()).arg(pixelSize.width()).arg(pixelSize.height()).arg(tint);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
      pixmap = render(pixelSize, tint);
      QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
  }

private:
  QPixmap render(const QSize& pixelSize, unsigned tint) const {
    QPixmap pixmap(pixelSize);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (drawing_) {
      drawing_->render(&painter, pixmap.rect());
    } else {
      painter.drawImage(pixmap.rect(), pixels_.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (tint != 0) {
      // Keeps the alpha of what has been painted and replaces its colour, so the shape and its
      // soft edges remain.
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(pixmap.rect(), QColor::fromRgba(tint));
    }
    return pixmap;
  }

  QString name_;
  std::unique_ptr<QSvgRenderer> drawing_;
  QImage pixels_;
};

Image::Image(const QImage& pixels) : source_(pixels.isNull() ? nullptr : std::make_shared<Source>(pixels)) {}

Image Image::named(const QString& name) {
  static QHash<QString, Image> loaded;
  const QString stem = name.endsWith(u".png") || name.endsWith(u".jpg") ? name.chopped(4) : name;
  if (const auto found = loaded.constFind(stem); found != loaded.cend()) {
    return *found;
  }
  Image image;
  const QString path = platform::resourcePath(u"images/%1.svg"_s.arg(stem));
  auto drawing = std::make_unique<QSvgRenderer>();
  if (QFile::exists(path) && drawing->load(path)) {
    image.source_ = std::make_shared<Source>(name, std::move(drawing));
  } else {
    platform::logWarning(u"There is no image named %1"_s.arg(name));
  }
  // A null image is kept too, so a missing name is looked up and logged just once.
  loaded.insert(stem, image);
  return image;
}

Image Image::fromData(const QByteArray& data) {
  // Data that cannot be decoded gives a null `QImage`, which the constructor turns into a null
  // image.
  return Image(QImage::fromData(data));
}

QString Image::name() const {
  return source_ ? source_->name() : QString();
}

QSizeF Image::size() const {
  return source_ ? source_->size() : QSizeF(0, 0);
}

Image Image::stretchable(double leftCap, double topCap) const {
  Image copy = *this;
  copy.caps_ = {leftCap, topCap};
  return copy;
}

Image Image::tinted(const QColor& color) const {
  Image copy = *this;
  copy.tint_ = color.rgba();
  return copy;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
  const double ratio = painter.device()->devicePixelRatioF();
  // With caps the pixmap is made at the image's own size, since just the middle is to stretch;
  // otherwise at the target's size, so that a drawing stays sharp.
  const QSize pixelSize = ((caps_.isNull() ? target.size() : size()) * ratio).toSize();
  if (!source_ || pixelSize.isEmpty()) {
    return;
  }
  const QPixmap pixmap = source_->rendered(pixelSize, tint_);
  if (caps_.isNull()) {
    painter.drawPixmap(target, pixmap, pixmap.rect());
    return;
  }
  auto toX = bandEdges(target.x(), target.width(), width(), caps_.width());
  auto toY = bandEdges(target.y(), target.height(), height(), caps_.height());
  // Under a rotation or shear the edges no longer run along the pixel grid, so they are left as
  // they are.
  if (const QTransform toDevice = painter.deviceTransform(); toDevice.type() <= QTransform::TxScale) {
    toX = onPixels(toX, toDevice.m11(), toDevice.dx());
    toY = onPixels(toY, toDevice.m22(), toDevice.dy());
  }
  const auto fromX = sourceEdges(toX, pixmap.width(), pixmap.width() / width());
  const auto fromY = sourceEdges(toY, pixmap.height(), pixmap.height() / height());
  for (size_t y = 0; y < 3; ++y) {
    for (size_t x = 0; x < 3; ++x) {
      const QRectF from(QPointF(fromX[x], fromY[y]), QPointF(fromX[x + 1], fromY[y + 1]));
      // A missing cap leaves its bands empty.
      if (!from.isEmpty()) {
        painter.drawPixmap(QRectF(QPointF(toX[x], toY[y]), QPointF(toX[x + 1], toY[y + 1])), pixmap, from);
      }
    }
  }
}

void Image::drawCentered(QPainter& painter, const QPointF& center) const {
  // The corner is rounded, not the centre: 15 points wide around x = 10 starts at 2.5, which
  // becomes 3.
  draw(painter, {(center - QPointF(width(), height()) / 2).toPoint(), size()});
}

QImage Image::toPixels(double pixelsPerPoint) const {
  const QSize pixelSize = (size() * pixelsPerPoint).toSize();
  // Also catches a null image, whose size is 0, before `source_` is used.
  if (pixelSize.isEmpty()) {
    return {};
  }
  QImage pixels = source_->rendered(pixelSize, tint_).toImage();
  // Makes the result measure the same in points as this image, apart from rounding to whole
  // pixels.
  pixels.setDevicePixelRatio(pixelsPerPoint);
  return pixels;
}

}  // namespace velora::ui

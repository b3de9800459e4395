/*
 * Paints one image into the view, tiled over the bounds or drawn once into the rectangle that
 * `imageRect` derives from the content mode.
 */
#include "ui/controls/image_view.h"

namespace velora::ui {

ImageView::ImageView(const Image& image, ContentMode mode) : image_(image), mode_(mode) {
  setTouchTransparent(true);
  setSize(image.size());
}

void ImageView::setImage(const Image& image) {
  if (image != image_) {
    image_ = image;
    updateGeometry();
    update();
  }
}

void ImageView::setContentMode(ContentMode mode) {
  mode_ = mode;
  update();
}

void ImageView::draw(QPainter& painter) {
  if (mode_ == ContentMode::Tile) {
    painter.drawTiledPixmap(bounds(), QPixmap::fromImage(image_.toPixels(devicePixelRatioF())));
  } else {
    image_.draw(painter, imageRect());
  }
}

QRectF ImageView::imageRect() const {
  QSizeF shown = image_.size();
  switch (mode_) {
    case ContentMode::Stretch:
    case ContentMode::Tile:
      return bounds();
    case ContentMode::TopLeft:
      return {{0, 0}, shown};
    case ContentMode::AspectFit:
      // An image of 200 by 100 in a view of 100 by 100 becomes 100 by 50 here, but stays 200 by
      // 100 with `AspectFill`.
      shown.scale(size(), Qt::KeepAspectRatio);
      break;
    case ContentMode::AspectFill:
      shown.scale(size(), Qt::KeepAspectRatioByExpanding);
      break;
    case ContentMode::Center:
      break;
  }
  // Negative for an image larger than the view, which then overhangs on both sides.
  return {QPointF(width() - shown.width(), height() - shown.height()).toPoint() / 2, shown};
}

}  // namespace velora::ui

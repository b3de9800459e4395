/*
 * Paints the view's picture through a matrix that boundingRectFor also uses, so the area that Qt
 * repaints matches what is drawn.
 */
#include "ui/core/view_effect.h"

namespace velora::ui {

void ViewEffect::setLook(double alpha, const Transform& transform) {
  // Once for the area that the view leaves and once for the area that it takes.
  updateBoundingRect();
  alpha_ = alpha;
  transform_ = transform;
  updateBoundingRect();
}

QRectF ViewEffect::boundingRectFor(const QRectF& source) const {
  return source.united(matrixFor(source).mapRect(source));
}

void ViewEffect::draw(QPainter* painter) {
  if (alpha_ <= 0) {
    return;
  }
  QPoint offset;
  // Without padding the picture covers just the source, so its centre is the one to turn about.
  const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
  painter->save();
  painter->setOpacity(alpha_);
  painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter->setTransform(matrixFor({offset, picture.deviceIndependentSize()}), true);
  painter->drawPixmap(offset, picture);
  painter->restore();
}

QTransform ViewEffect::matrixFor(const QRectF& source) const {
  const QPointF center = source.center();
  // Qt applies the last call first: centre to origin, scale, turn, then back with the shift, which
  // is thus neither scaled nor turned. With centre (50, 20), scale 2 and shift (10, 0), the point
  // (60, 20) lands on (80, 20).
  return QTransform::fromTranslate(center.x() + transform_.shift.x(), center.y() + transform_.shift.y())
      .rotateRadians(transform_.rotationRad)
      .scale(transform_.scale, transform_.scale)
      .translate(-center.x(), -center.y());
}

}  // namespace velora::ui

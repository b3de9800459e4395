#pragma once

#include <QGraphicsEffect>

#include "ui/core/view.h"

namespace velora::ui {

/// Draws a view and its subviews as one picture, faded and transformed, which widgets cannot do by themselves.
class ViewEffect : public QGraphicsEffect {
public:
  void setLook(double alpha, const Transform& transform);
  QRectF boundingRectFor(const QRectF& source) const override;

protected:
  void draw(QPainter* painter) override;

private:
  QTransform matrixFor(const QRectF& source) const;

  double alpha_ = 1;
  Transform transform_;
};

}  // namespace velora::ui

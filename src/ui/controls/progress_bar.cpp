/*
 * Keeps the progress asked for, which is clamped and described to screen readers at once, apart
 * from the progress drawn, which a tween may bring up to it step by step.
 */
#include "ui/controls/progress_bar.h"

namespace velora::ui {

ProgressBar::ProgressBar() {
  setTouchTransparent(true);
}

void ProgressBar::setProgress(double progress, bool animated) {
  // A comparison with NaN is false, so NaN ends up at 0 together with the negative values.
  progress_ = progress > 0 ? std::min(progress, 1.0) : 0;
  setAccessibleDescription(QStringLiteral("%1%").arg(qRound(progress_ * 100)));
  if (animated) {
    // Starts from what is drawn now, so a new value in the middle of an animation causes no jump.
    movement_.start({theme::kTransitionSec, Curve::EaseOut},
                    [this, from = shown_](double t) { showProgress(mix(from, progress_, t)); });
  } else {
    // A tween still running would go on overwriting the value set here.
    movement_.stop();
    showProgress(progress_);
  }
}

void ProgressBar::setTintColor(const QColor& color) {
  tintColor_ = color;
  update();
}

void ProgressBar::showProgress(double progress) {
  shown_ = progress;
  update();
}

void ProgressBar::draw(QPainter& painter) {
  const double radius = height() / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::kRaisedSurface);
  painter.drawRoundedRect(bounds(), radius, radius);
  if (shown_ > 0) {
    painter.setBrush(tintColor_);
    // Never narrower than its two round ends: a bar of 100 by 10 at 0.03 is filled for 10, not 3.
    painter.drawRoundedRect(QRectF(0, 0, std::max(2 * radius, width() * shown_), height()), radius, radius);
  }
}

}  // namespace velora::ui

#include "ui/shell/transition_view.h"

#include "ui/core/small_pixels.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr double kFlipSec = 0.5;
// The page underneath drifts this share of the way and darkens, which reads as depth.
constexpr double kParallax = 0.3;
constexpr double kDeepestShade = 0.5;
// A card on edge is pulled back by this much, so that its near side stays inside the window.
constexpr double kFlipShrink = 0.15;

}  // namespace

TransitionView::TransitionView(QPixmap before, Transition transition, std::function<void()> done)
    : before_(std::move(before)), transition_(transition) {
  setAutoresizing(Flexible::Size);
  const bool flips = transition == Transition::Flip || transition == Transition::FlipBack;
  const Timing timing = flips ? Timing(kFlipSec) : Timing(theme::kTransitionSec, Curve::EaseOut);
  tween_.start(
      timing, [this](double progress) { step(progress); }, std::move(done));
}

void TransitionView::step(double progress) {
  // Not before the first frame: the new screen is often filled in right after it was asked for.
  if (after_.isNull() && parentWidget()) {
    takingPicture_ = true;
    after_ = grabShown(*parentWidget());
    takingPicture_ = false;
  }
  progress_ = progress;
  update();
}

void TransitionView::draw(QPainter& painter) {
  if (takingPicture_) {
    return;
  }
  painter.fillRect(rect(), Qt::black);
  const bool turned = before_.deviceIndependentSize().toSize().width() != width();
  if (turned || transition_ == Transition::Dissolve) {
    if (!turned) {
      painter.drawPixmap(0, 0, before_);
    }
    painter.setOpacity(progress_);
    painter.drawPixmap(0, 0, after_);
  } else if (transition_ == Transition::Push || transition_ == Transition::Cover) {
    drawSlide(painter, before_, after_, progress_);
  } else if (transition_ == Transition::Pop || transition_ == Transition::Uncover) {
    drawSlide(painter, after_, before_, 1 - progress_);
  } else {
    drawFlip(painter);
  }
}

void TransitionView::drawSlide(QPainter& painter, const QPixmap& under, const QPixmap& over, double covered) const {
  const bool sideways = transition_ == Transition::Push || transition_ == Transition::Pop;
  const QPointF way = sideways ? QPointF(width(), 0) : QPointF(0, height());
  painter.drawPixmap(sideways ? -way * kParallax * covered : QPointF(), under);
  painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(kDeepestShade * covered)));
  painter.drawPixmap(way * (1 - covered), over);
}

void TransitionView::drawFlip(QPainter& painter) const {
  const bool front = progress_ < 0.5;
  const double degrees = 180 * (front ? progress_ : progress_ - 1) * (transition_ == Transition::Flip ? 1 : -1);
  const double scale = 1 - kFlipShrink * std::abs(degrees) / 90;
  const QPointF middle = bounds().center();
  painter.translate(middle);
  painter.setTransform(QTransform().rotate(degrees, Qt::YAxis).scale(scale, scale), true);
  painter.drawPixmap(-middle, front ? before_ : after_);
}

}  // namespace velora::ui

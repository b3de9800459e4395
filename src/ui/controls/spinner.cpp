/*
 * Draws an arc over a faint ring and turns it with a frame ticker while the spinner is both
 * animating and visible. `setAnimating` and the show and hide events all lead to `turnWhile`,
 * which alone starts and stops the ticker, so a hidden spinner uses no frames. The angle stays in
 * `turns_` as a share of one turn and outlives a stop.
 */
#include "ui/controls/spinner.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/animation.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr int kSmallSide = 20;
constexpr int kLargeSide = 37;
constexpr double kTurnsPerSec = 1.1;
constexpr double kStrokeShare = 0.11;
constexpr double kTrackOpacity = 0.22;
constexpr int kArcDegrees = 110;
// Qt counts an arc in sixteenths of a degree.
constexpr int kArcUnitsPerDegree = 16;

}  // namespace

Spinner::Spinner(SpinnerStyle style) : style_(style) {
  setTouchTransparent(true);
  setAccessibleName(platform::localized(u"In progress"_s));
  withoutAnimation([this] { sizeToFit(); });
  hide();
}

void Spinner::setAnimating(bool animating) {
  animating_ = animating;
  // The setting stays the same, but the visibility that follows from it also depends on
  // `animating_`.
  setHidesWhenStopped(hidesWhenStopped_);
  // With hiding turned off the spinner may already be visible, and then no show event comes to
  // start the ticker.
  turnWhile(isVisible());
}

void Spinner::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  setVisible(animating_ || !hides);
}

QSize Spinner::sizeHint() const {
  const int side = style_ == SpinnerStyle::LargeWhite ? kLargeSide : kSmallSide;
  return {side, side};
}

void Spinner::showEvent(QShowEvent* /*event*/) {
  turnWhile(true);
}

void Spinner::hideEvent(QHideEvent* /*event*/) {
  turnWhile(false);
}

void Spinner::turnWhile(bool seen) {
  if (!seen || !animating_) {
    // Also reached by a show event while stopped, as a spinner that does not hide can be shown at
    // rest.
    ticker_.stop();
  } else if (!ticker_.isRunning()) {
    const auto turn = [this, start = turns_](double elapsedSec) {
      // Goes on from the angle of the last stop and keeps only the part of a turn: from 0.5, one
      // second later, 1.6 becomes 0.6.
      turns_ = std::fmod(start + elapsedSec * kTurnsPerSec, 1);
      update();
    };
    ticker_.start(turn, FrameTicker::Kind::Endless);
  }
}

void Spinner::draw(QPainter& painter) {
  const double side = std::min(width(), height());
  const double stroke = side * kStrokeShare;
  // Half the pen's width falls outside the ring's line, so it is taken off: a side of 20 has a
  // stroke of 2.2 and a radius of 8.9.
  const double radius = (side - stroke) / 2;
  const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
  const QColor color = style_ == SpinnerStyle::Gray ? theme::kSecondaryText : theme::kText;
  painter.translate(bounds().center());
  painter.rotate(turns_ * 360);
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(ring, 0, kArcDegrees * kArcUnitsPerDegree);
  // Set after the arc, so that only the full ring is faint.
  painter.setOpacity(kTrackOpacity);
  painter.drawEllipse(ring);
}

}  // namespace velora::ui

/*
 * Shows a rounded bar whose length and place follow the scroll offset, and hides it again by
 * animating its alpha to 0. It takes its measures from the parent widget, so it needs one before a
 * position is shown.
 */
#include "ui/scroll/scroll_indicator.h"

#include "ui/core/animation.h"

namespace velora::ui {
namespace {

constexpr QColor kColor{150, 150, 158, 200};
constexpr double kThickness = 3;
constexpr double kInset = 3;
// Long lists would otherwise shrink the bar to a speck.
constexpr double kShortestLength = 32;
constexpr double kFadeSec = 0.25;

}  // namespace

ScrollIndicator::ScrollIndicator() {
  setBackgroundColor(kColor);
  setCornerRadius(kThickness / 2);
  setTouchTransparent(true);
  setAlpha(0);
}

void ScrollIndicator::showPosition(Qt::Orientation axis, double offset, ScrollRange range) {
  const double travel = range.max - range.min;
  if (travel <= 0) {
    return;
  }
  // A horizontal bar is worked out as a vertical one with the axes swapped, and swapped back at
  // the end.
  const QSizeF area = axis == Qt::Vertical ? parentWidget()->size() : parentWidget()->size().transposed();
  const double track = area.height() - 2 * kInset;
  // An area of 400 with 400 to travel has a track of 394 and a bar of 197.
  const double resting = std::max(kShortestLength, track * area.height() / (area.height() + travel));
  // Pulling 30 points beyond the range shortens that bar to 167.
  const double length = std::max(2 * kThickness, resting - std::abs(offset - range.clamp(offset)));
  const QRectF bar(area.width() - kInset - kThickness,
                   kInset + (track - length) * (range.clamp(offset) - range.min) / travel, kThickness, length);
  withoutAnimation([&] {
    setFrame(axis == Qt::Vertical ? bar : QRectF(bar.topLeft().transposed(), bar.size().transposed()));
    setAlpha(1);
  });
}

void ScrollIndicator::fade() {
  if (alpha() > 0) {
    animate(*this, kFadeSec, [this] { setAlpha(0); });
  }
}

}  // namespace velora::ui

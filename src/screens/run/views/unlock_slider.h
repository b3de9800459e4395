#pragma once

#include <functional>
#include <optional>

#include "ui/core/view.h"

namespace velora::ui {
class ImageView;
class Label;
}  // namespace velora::ui

namespace velora::screens {

/// A knob that has to be dragged to the very end of its track. With the keyboard, the right arrow pushes it along and
/// Return or Space sends it all the way; a screen reader presses it.
class UnlockSlider : public ui::View {
public:
  static constexpr double kHeight = 64;

  /// `lockImageView` shows the lock opening as the knob travels, and must live as long as the slider.
  UnlockSlider(double width, bool showsGlow, ui::ImageView& lockImageView);

  std::function<void()> onUnlock;

  /// Puts the knob back at the start, at once.
  void reset();
  /// For the touches of the whole screen, in this view's coordinates. One that begins beside the knob moves nothing.
  void touchBegan(const QPointF& position);
  void touchMoved(const QPointF& position);
  void touchEnded();

  /// To a screen reader it is a button: a swipe is one act that unlocks, not a value that is chosen.
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  bool isPressable() const override { return isEnabled(); }
  /// Slides the knob to the end, and unlocks.
  void press() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void beginSliding();
  void slideTo(double travel);
  void slideBack();

  const double slideWidth_;
  const bool showsGlow_;
  ui::ImageView& lockImageView_;
  ui::Label* sliderLabel_;
  ui::ImageView* glowImageView_;
  ui::ImageView* slider_;
  ui::ImageView* sliderGlowImageView_;
  double travel_ = 0;
  /// Where the finger last was, while it holds the knob.
  std::optional<double> swipingTouchX_;
};

}  // namespace velora::screens

/*
 * Moves a knob along a track and calls onUnlock when it gets to the end. Touches, the arrow key
 * and a press all go through slideTo, which keeps travel_ within the track and derives the look of
 * the parts from it. A drag unlocks only when the finger lifts with the knob at the end, and
 * otherwise the knob slides back. The slider does not return to the start by itself after
 * unlocking; reset does that.
 */
#include "screens/run/views/unlock_slider.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/core/callback.h"

namespace velora::screens {
namespace {

using ui::Image;
namespace theme = ui::theme;

constexpr double kKnobSide = UnlockSlider::kHeight;
constexpr double kSlideBackSec = 0.3;
// More than a key pressed by accident.
constexpr int kKeyPressesToUnlock = 3;

}  // namespace

// The knob's own side is not part of the travel: a width of 280 leaves 216. The width must exceed
// 64, because slideTo divides by the travel.
UnlockSlider::UnlockSlider(double width, bool showsGlow, ui::ImageView& lockImageView)
    : slideWidth_(width - kKnobSide), showsGlow_(showsGlow), lockImageView_(lockImageView) {
  const QString hint = platform::localized(u"Swipe to unlock"_s);
  setObjectName(u"unlockSlider"_s);
  setAccessibleName(hint);
  setFocusPolicy(Qt::TabFocus);
  setBackgroundColor(theme::kSurface);
  setBorder(theme::kSeparator, 1);
  setCornerRadius(kHeight / 2);

  sliderLabel_ = add<ui::Label>({kKnobSide, 0, slideWidth_ - kKnobSide / 3, kHeight}, hint,
                                theme::mediumFont(theme::kTitleFontSize), theme::kSecondaryText);
  sliderLabel_->setAlignment(Qt::AlignHCenter);
  sliderLabel_->setShrinksToFit(theme::kCaptionFontSize);
  // The hint is the slider's name already, and a reader would say it twice.
  sliderLabel_->setHiddenFromReader(true);
  // Needs no frame here, since slideTo sets it from the travel.
  glowImageView_ = add<ui::ImageView>({}, Image::named(u"lock_view_glow"_s));
  slider_ = add<ui::ImageView>({0, 0, kKnobSide, kKnobSide}, Image::named(u"lock_view_slider"_s));
  sliderGlowImageView_ = slider_->add<ui::ImageView>(slider_->frame(), Image::named(u"lock_view_slider_glow"_s));
  sliderLabel_->setObjectName(u"sliderLabel"_s);
  glowImageView_->setObjectName(u"glowImageView"_s);
  slider_->setObjectName(u"slider"_s);
  sliderGlowImageView_->setObjectName(u"sliderGlowImageView"_s);
  // Comes last because it touches the child views made above.
  reset();
}

void UnlockSlider::reset() {
  swipingTouchX_.reset();
  slideTo(0);
  glowImageView_->hide();
  sliderGlowImageView_->hide();
  lockImageView_.setImage(Image::named(u"lock_view_lock_icon.png"_s));
  // Has to follow slideTo(0), which makes the lock image fully transparent.
  lockImageView_.setAlpha(1);
}

void UnlockSlider::beginSliding() {
  glowImageView_->setVisible(showsGlow_);
  sliderGlowImageView_->show();
  lockImageView_.setImage(Image::named(u"lock_view_unlock_icon.png"_s));
}

void UnlockSlider::slideTo(double travel) {
  travel_ = std::clamp(travel, 0.0, slideWidth_);
  const double share = travel_ / slideWidth_;
  slider_->setOrigin({travel_, 0});
  // The glow starts at the middle of the resting knob and is as wide as the travel, so its right
  // edge stays under the knob's centre.
  glowImageView_->setFrame(kKnobSide / 2, 0, travel_, kHeight);
  sliderGlowImageView_->setAlpha(share);
  sliderLabel_->setAlpha(1 - share);
  lockImageView_.setAlpha(share);
}

void UnlockSlider::slideBack() {
  const auto changes = [this] {
    slideTo(0);
    lockImageView_.setAlpha(1);
  };
  // The closed lock returns only in the completion, because reset swaps the image and hides the
  // glows at once.
  ui::animate(*this, kSlideBackSec, changes, [this] {
    // The knob may have been caught again on its way.
    if (!swipingTouchX_ && travel_ == 0) {
      reset();
    }
  });
}

void UnlockSlider::touchBegan(const QPointF& position) {
  if (slider_->frame().contains(position)) {
    swipingTouchX_ = position.x();
    beginSliding();
    slideTo(0);
  }
}

void UnlockSlider::touchMoved(const QPointF& position) {
  if (swipingTouchX_) {
    // Moves by the distance since the last touch, wherever the knob was caught: a finger going
    // from 40 to 55 adds 15. The exchange stores the new position in the same step.
    slideTo(travel_ + position.x() - *std::exchange(swipingTouchX_, position.x()));
  }
}

void UnlockSlider::touchEnded() {
  // Ends the drag and tells in one step whether there was one; a touch that began beside the knob
  // stops here.
  if (!std::exchange(swipingTouchX_, std::nullopt)) {
    return;
  }
  // The travel is clamped to the track, so this holds only at the very end.
  if (travel_ >= slideWidth_) {
    ui::notify(onUnlock);
  } else {
    slideBack();
  }
}

void UnlockSlider::press() {
  // Drops a drag in progress, so that lifting the finger afterwards does not unlock a second time.
  swipingTouchX_.reset();
  beginSliding();
  slideTo(slideWidth_);
  ui::notify(onUnlock);
}

void UnlockSlider::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    // A held key repeats, and each repeat would call onUnlock again.
    if (!event->isAutoRepeat()) {
      press();
    }
  } else if (key == Qt::Key_Right) {
    beginSliding();
    // Rounding up makes three presses enough: a track of 200 moves by 67, and the third press, at
    // 201, is clamped to 200. Without it, a rounding error could leave the knob just short.
    slideTo(travel_ + std::ceil(slideWidth_ / kKeyPressesToUnlock));
    if (travel_ >= slideWidth_) {
      ui::notify(onUnlock);
    }
  } else {
    event->ignore();
  }
}

}  // namespace velora::screens

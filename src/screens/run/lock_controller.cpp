/*
 * Covers the run with a locked screen that shows the figures and leaves by a slider. An event
 * filter on the screen's view takes the mouse events that reach it, passes them to the slider in
 * the slider's own coordinates and counts taps on the side. Completing the slide dismisses the
 * screen, while a double tap only calls `onDoubleTap`. The views are made in `viewDidLoad`, for
 * the orientation given at construction.
 */
#include "screens/run/lock_controller.h"

#include "platform/text.h"
#include "screens/run/views/run_figures.h"
#include "screens/run/views/run_layout.h"
#include "screens/run/views/unlock_slider.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/image_view.h"
#include "ui/core/callback.h"

namespace velora::screens {
namespace {

constexpr double kSliderWidth = 288;
constexpr QPointF kPortraitSliderOrigin{16, 372};
constexpr QPointF kLandscapeSliderOrigin{96, 222};
constexpr QRectF kPortraitLockIcon{132, 296, 56, 56};
constexpr QRectF kLandscapeLockIcon{220, 8, 40, 40};

// Generous, for a hand in motion.
constexpr double kDoubleTapSec = 0.4;
constexpr double kTapSlipPoints = 24;

}  // namespace

LockController::LockController(ui::Orientation orientation) : orientation_(orientation) {
  setModalTransition(ui::ModalTransition::Dissolve);
}

RunFigures& LockController::figures() {
  // Asking for the view first makes sure that `viewDidLoad` has run, as `figures_` is only created
  // there.
  view();
  return *figures_;
}

void LockController::viewDidLoad() {
  const bool landscape = ui::isLandscape(orientation_);
  view().setObjectName(landscape ? u"LockControllerLandscape"_s : u"LockController"_s);
  view().setBackgroundColor(ui::theme::kBackground);
  view().installEventFilter(this);

  figures_ = new RunFigures(landscape);
  figures_->setOrigin(runLayout(landscape).figures);
  view().addSubview(figures_);

  auto* lockImageView = view().add<ui::ImageView>(landscape ? kLandscapeLockIcon : kPortraitLockIcon);
  lockImageView->setObjectName(u"lockImageView"_s);
  const QRectF track(landscape ? kLandscapeSliderOrigin : kPortraitSliderOrigin,
                     QSizeF(kSliderWidth, UnlockSlider::kHeight));
  slider_ = view().add<UnlockSlider>(track, kSliderWidth, /*showsGlow=*/!landscape, *lockImageView);
  slider_->onUnlock = [this] { dismiss(); };
}

void LockController::viewWillAppear(bool /*animated*/) {
  figures_->updateSuffixes();
  // Puts the slider back each time, so a screen shown again starts out locked.
  slider_->reset();
}

void LockController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"in_run>lock_mode"_s);
}

bool LockController::eventFilter(QObject* /*watched*/, QEvent* event) {
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) {
    return false;
  }
  // In portrait a touch at (40, 400) becomes (24, 28). Touches beside the slider are passed on
  // too, with coordinates outside its frame.
  const QPointF onSlider = mouse->position() - slider_->frame().topLeft();
  if (event->type() == QEvent::MouseMove) {
    slider_->touchMoved(onSlider);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    slider_->touchEnded();
    countTap(mouse->position());
  } else {
    // Besides a press this takes Qt's double-click event, which comes in place of the second
    // press; without it the second tap would be measured from the first one's start.
    touchStart_ = mouse->position();
    slider_->touchBegan(onSlider);
  }
  event->accept();
  return true;
}

void LockController::countTap(const QPointF& position) {
  const platform::Date now = platform::Date::now();
  // Cleared at once, so a drag breaks the sequence and a finished pair does not count towards the
  // next. Taps at 0, 0.3 and 0.6 s give one double tap, and the third starts a new pair.
  const std::optional<platform::Date> earlier = std::exchange(firstTap_, std::nullopt);
  // Compares only where the touch began and ended, so a slide to unlock is not taken for a tap.
  if (QLineF(touchStart_, position).length() > kTapSlipPoints) {
    return;
  }
  if (earlier && now - *earlier <= kDoubleTapSec) {
    ui::notify(onDoubleTap);
  } else {
    // A tap that comes too late becomes the first of a new pair: after taps at 0 and 0.5 s, one at
    // 0.8 s completes a double tap.
    firstTap_ = now;
  }
}

}  // namespace velora::screens

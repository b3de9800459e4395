/*
 * Turns an image about its centre while it is both asked to and visible; setAnimating and the show
 * and hide events all lead to turnWhile, which alone starts and stops the ticker.
 */
#include "screens/common/widgets/vl_loader_activity_view.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/animation.h"
#include "ui/core/image.h"

namespace velora::screens {
namespace {

constexpr QSizeF kSize{35, 35};
constexpr double kDegreesPerSec = 180;

}  // namespace

VLLoaderActivityView::VLLoaderActivityView() {
  setTouchTransparent(true);
  setAccessibleName(platform::localized(u"In progress"_s));
  ui::withoutAnimation([this] { setSize(kSize); });
}

void VLLoaderActivityView::setAnimating(bool animating) {
  animating_ = animating;
  turnWhile(isVisible());
}

void VLLoaderActivityView::showEvent(QShowEvent* /*event*/) {
  turnWhile(true);
}

void VLLoaderActivityView::hideEvent(QHideEvent* /*event*/) {
  turnWhile(false);
}

void VLLoaderActivityView::turnWhile(bool seen) {
  if (!seen || !animating_) {
    ticker_.stop();
  } else if (!ticker_.isRunning()) {
    // The angle reached so far is the starting point, so a ring stopped at 90 degrees goes on from
    // there and stands at 180 half a second later.
    const auto turn = [this, start = degrees_](double elapsedSec) {
      degrees_ = start + elapsedSec * kDegreesPerSec;
      update();
    };
    ticker_.start(turn, ui::FrameTicker::Kind::Endless);
  }
}

void VLLoaderActivityView::draw(QPainter& painter) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(bounds().center());
  painter.rotate(degrees_);
  // The origin now lies in the middle, so the image is moved back to be centred on it.
  ui::Image::named(u"loader"_s).draw(painter, bounds().translated(-bounds().center()));
}

}  // namespace velora::screens

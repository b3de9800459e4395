/*
 * Draws a loader image that turns steadily while it is both started and visible. Starting,
 * stopping, showing and hiding all meet in turnWhile(), which runs or stops the ticker.
 */
#include "screens/account/loader_activity_view.h"

#include <QPainter>

#include "platform/localization.h"
#include "platform/text.h"

namespace velora::screens {

namespace {

// One full turn takes two seconds.
constexpr double kDegreesPerSec = 180;

}  // namespace

VLLoaderActivityView::VLLoaderActivityView() : image_(ui::Image::named(u"VLConnect.bundle/loader.png"_s)) {
  setSize({kSide, kSide});
  setAccessibleName(platform::localized(u"In progress"_s));
  setTouchTransparent(true);
}

void VLLoaderActivityView::startAnimating() {
  isAnimating_ = true;
  turnWhile(isVisible());
}

void VLLoaderActivityView::stopAnimating() {
  isAnimating_ = false;
  turnWhile(false);
}

void VLLoaderActivityView::draw(QPainter& painter) {
  const QPointF middle = bounds().center();
  // Rotation is about the origin, so the origin moves to the middle and the image is shifted back
  // by as much.
  painter.translate(middle);
  painter.rotate(degrees_);
  image_.draw(painter, bounds().translated(-middle));
}

void VLLoaderActivityView::showEvent(QShowEvent* event) {
  View::showEvent(event);
  turnWhile(true);
}

void VLLoaderActivityView::hideEvent(QHideEvent* event) {
  View::hideEvent(event);
  turnWhile(false);
}

void VLLoaderActivityView::turnWhile(bool isSeen) {
  if (!isAnimating_ || !isSeen) {
    ticker_.stop();
    return;
  }
  ticker_.start(
      [this, from = degrees_](double elapsedSec) {
        degrees_ = std::fmod(from + elapsedSec * kDegreesPerSec, 360);
        update();
      },
      ui::FrameTicker::Kind::Endless);
}

}  // namespace velora::screens

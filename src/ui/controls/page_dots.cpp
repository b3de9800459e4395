/*
 * Draws a row of page dots and turns taps and arrow keys into single steps. Both kinds of input
 * meet in `turn`, which goes through `setCurrentPage`, where the clamping, the spoken name and the
 * repaint are handled together. Only `turn` notifies `onChange`, so a page set from code stays
 * silent.
 */
#include "ui/controls/page_dots.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/callback.h"
#include "ui/theme.h"

namespace velora::ui {
namespace {

constexpr QColor kOtherPageColor{255, 255, 255, 80};
constexpr double kDotRadius = 3.5;
constexpr int kDotSpacing = 16;
constexpr int kHeight = 36;

}  // namespace

PageDots::PageDots(int pageCount) {
  setPageCount(pageCount);
}

void PageDots::setPageCount(int count) {
  pageCount_ = std::max(count, 0);
  // Fits the current page to the new count and brings the spoken name up to date.
  setCurrentPage(currentPage_);
}

void PageDots::setCurrentPage(int page) {
  // The inner max holds the upper bound at 0 when there are no pages, as std::clamp must not get a
  // high bound below its low one.
  currentPage_ = std::clamp(page, 0, std::max(pageCount_ - 1, 0));
  setAccessibleName(platform::stringWithFormat(platform::localized(u"Page %d of %d"_s), currentPage_ + 1, pageCount_));
  update();
}

QSize PageDots::sizeHint() const {
  return {pageCount_ * kDotSpacing + theme::kTouchSize, kHeight};
}

QPointF PageDots::dot(int page) const {
  // Measured from the middle of the row: with 4 pages, page 0 lies 1.5 * 16 = 24 to the left and
  // page 3 lies 24 to the right.
  return bounds().center() + QPointF((page - (pageCount_ - 1) / 2.0) * kDotSpacing, 0);
}

void PageDots::tapped(const QPointF& position) {
  turn(position.x() < dot(currentPage_).x() ? -1 : 1);
}

void PageDots::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    turn(event->key() == Qt::Key_Left ? -1 : 1);
  } else {
    Control::keyPressEvent(event);
  }
}

void PageDots::turn(int step) {
  const int before = currentPage_;
  setCurrentPage(before + step);
  // A step past either end is clamped back to the same page and so is not reported.
  if (currentPage_ != before) {
    notify(onChange, currentPage_);
  }
}

void PageDots::draw(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  for (int page = 0; page < pageCount_; ++page) {
    painter.setBrush(page == currentPage_ ? theme::kText : kOtherPageColor);
    painter.drawEllipse(dot(page), kDotRadius, kDotRadius);
  }
}

}  // namespace velora::ui

/*
 * Shows a row of pages in a paging scroll view with dots along the bottom, making a page when it
 * or a neighbour is first needed. Swipes arrive through scrollViewDidScroll(), the dots and turn()
 * through changePage(), and both end in loadPagesCenteredAtIndex(), which sets currentPage_.
 * pageControlUsed_ keeps the two apart: while a scroll begun by changePage() runs, the positions
 * along the way are not taken for swipes.
 */
#include "screens/common/multi_page_controller.h"

#include "platform/text.h"
#include "ui/controls/page_dots.h"

namespace velora::screens {
namespace {

constexpr double kDotsHeight = 36;

}  // namespace

ui::ScrollView& MultiPageController::scrollView() {
  view();
  return *scrollView_;
}

ui::PageDots& MultiPageController::pageControl() {
  view();
  return *pageControl_;
}

void MultiPageController::viewDidLoad() {
  viewControllers_.resize(std::max(0, pageCount()));
  const QRectF area = view().bounds();
  scrollView_ = view().add<ui::ScrollView>(area);
  scrollView_->setObjectName(u"scrollView"_s);
  scrollView_->setAutoresizing(ui::Flexible::Size);
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsScrollIndicator(false);
  scrollView_->setScrollDelegate(this);
  pageControl_ = view().add<ui::PageDots>(area.adjusted(0, area.height() - kDotsHeight, 0, 0), pageCount());
  pageControl_->setObjectName(u"pageControl"_s);
  pageControl_->setAutoresizing(ui::Flexible::Width | ui::Flexible::Top);
  pageControl_->onChange = [this](int) { changePage(); };
}

void MultiPageController::viewDidLayout() {
  const int count = static_cast<int>(viewControllers_.size());
  scrollView_->setContentSize({frameOfPage(count).left(), scrollView_->bounds().height()});
  for (int index = 0; index < count; ++index) {
    if (viewControllers_[index]) {
      viewControllers_[index]->view().setFrame(frameOfPage(index));
    }
  }
  // Keeps the current page in place when the width has changed.
  scrollView_->setContentOffset(frameOfPage(currentPage_).topLeft());
  // The first layout loads page 0 and its neighbour; later ones just reposition what is there.
  if (!std::exchange(laidOut_, true) && count > 0) {
    loadPagesCenteredAtIndex(0);
  }
}

// With pages 320 wide, page 2 lies 640 to the right.
QRectF MultiPageController::frameOfPage(int index) const {
  return scrollView_->bounds().translated(index * scrollView_->width(), 0);
}

void MultiPageController::loadPageAtIndex(int index) {
  // Indexes out of range are ignored, so callers may ask for the neighbours of the first and last
  // pages.
  if (index < 0 || index >= std::ssize(viewControllers_) || viewControllers_[index]) {
    return;
  }
  // A null page leaves its slot empty, so controllerForIndex() is asked again next time.
  if (const ui::ScreenPtr page = viewControllers_[index] = controllerForIndex(index)) {
    adopt(*page);
    page->view().setFrame(frameOfPage(index));
    scrollView_->content()->addSubview(&page->view());
  }
}

void MultiPageController::loadPagesCenteredAtIndex(int index) {
  currentPage_ = index;
  for (const int page : {index, index - 1, index + 1}) {
    loadPageAtIndex(page);
  }
  showReadersTheCurrentPage();
  pageDidAppear(index);
}

void MultiPageController::showReadersTheCurrentPage() {
  // The pages beside it are made ahead and lie out of sight: a screen reader that met them would read them as shown.
  for (int index = 0; index < std::ssize(viewControllers_); ++index) {
    if (viewControllers_[index]) {
      viewControllers_[index]->view().setHiddenFromReader(index != currentPage_);
    }
  }
  QAccessibleEvent reorder(scrollView_->content(), QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reorder);
}

void MultiPageController::turn(int step) {
  const int page = currentPage_ + step;
  // The accessor scrollView() comes first because it loads the view, which sets the members used
  // after it.
  if (!scrollView().isDragging() && !scrollView_->isDecelerating() && page >= 0 && page < pageCount()) {
    pageControl_->setCurrentPage(page);
    changePage();
  }
}

void MultiPageController::changePage() {
  loadPagesCenteredAtIndex(pageControl().currentPage());
  // Set before the animated scroll: going from page 0 to 2, the first offsets round to page 0 and
  // would turn the current page back.
  pageControlUsed_ = true;
  scrollView_->setContentOffset(frameOfPage(currentPage_).topLeft(), true);
}

void MultiPageController::scrollViewDidScroll(ui::ScrollView& scroll) {
  if (pageControlUsed_ || !laidOut_ || scroll.width() == 0) {
    return;
  }
  // Rounding changes the page halfway: at a width of 320, an offset of 150 is page 0 and 170 is
  // page 1.
  const int page = qRound(scroll.contentOffset().x() / scroll.width());
  if (page != currentPage_ && page >= 0 && page < pageCount()) {
    pageControl_->setCurrentPage(page);
    loadPagesCenteredAtIndex(page);
  }
}

void MultiPageController::scrollViewWillBeginDragging(ui::ScrollView& /*scroll*/) {
  pageControlUsed_ = false;
}

void MultiPageController::scrollViewDidEndDecelerating(ui::ScrollView& scroll) {
  // Cleared first, or the call below would return without settling the page.
  pageControlUsed_ = false;
  scrollViewDidScroll(scroll);
}

void MultiPageController::scrollViewDidEndScrollingAnimation(ui::ScrollView& /*scroll*/) {
  pageControlUsed_ = false;
}

}  // namespace velora::screens

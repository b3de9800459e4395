#pragma once

#include <vector>

#include "ui/scroll/scroll_view.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class PageDots;
}

namespace velora::screens {

/// Pages side by side, with dots at the foot. A page is made when it or a neighbour first comes into sight.
class MultiPageController : public ui::Screen, public ui::ScrollDelegate {
public:
  using Screen::Screen;

  /// Both load the view if need be.
  ui::ScrollView& scrollView();
  ui::PageDots& pageControl();
  int currentPage() const { return currentPage_; }

  /// Ignored while the pages are being dragged or are coasting.
  void goBack() { turn(-1); }
  void goForward() { turn(1); }
  /// Scrolls to the page that the dots show.
  void changePage();

  void scrollViewDidScroll(ui::ScrollView& scroll) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scroll) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scroll) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scroll) override;

protected:
  virtual int pageCount() const { return 0; }
  virtual ui::ScreenPtr controllerForIndex(int /*index*/) { return nullptr; }
  /// For the first page this comes once `viewDidLoad` is over.
  virtual void pageDidAppear(int /*index*/) {}

  /// Overrides call these first. The pages fill the view, unless `viewDidLoad` gives the scroll view another frame.
  void viewDidLoad() override;
  void viewDidLayout() override;
  QSize childSize() override { return scrollView().size(); }

private:
  void turn(int step);
  void loadPagesCenteredAtIndex(int index);
  void loadPageAtIndex(int index);
  void showReadersTheCurrentPage();
  QRectF frameOfPage(int index) const;

  ui::ScrollView* scrollView_ = nullptr;
  ui::PageDots* pageControl_ = nullptr;
  std::vector<ui::ScreenPtr> viewControllers_;
  int currentPage_ = 0;
  bool laidOut_ = false;
  /// The dots have asked for the present scrolling, and must not flicker through the pages on the way.
  bool pageControlUsed_ = false;
};

}  // namespace velora::screens

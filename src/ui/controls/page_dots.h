#pragma once

#include "ui/controls/control.h"

namespace velora::ui {

/// One dot for each page. A tap on either side of the current dot, or an arrow key, turns one page that way.
class PageDots : public Control {
public:
  explicit PageDots(int pageCount = 0);

  /// The runner turned to this page.
  std::function<void(int page)> onChange;

  int pageCount() const { return pageCount_; }
  void setPageCount(int count);
  int currentPage() const { return currentPage_; }
  /// Kept within the pages; does not call `onChange`.
  void setCurrentPage(int page);

  QSize sizeHint() const override;
  QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }

protected:
  void tapped(const QPointF& position) override;
  void keyPressEvent(QKeyEvent* event) override;
  void draw(QPainter& painter) override;

private:
  QPointF dot(int page) const;
  void turn(int step);

  int pageCount_ = 0;
  int currentPage_ = 0;
};

}  // namespace velora::ui

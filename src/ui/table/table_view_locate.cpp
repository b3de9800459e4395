// Finding a row by what it shows, for scripts and tests.

#include "ui/table/table_content.h"
#include "ui/table/table_view.h"

namespace velora::ui {
namespace {

const View* findShowing(const View& view, const QString& text) {
  if (view.isHidden() || view.alpha() == 0) {
    return nullptr;
  }
  if (view.answersTo(text)) {
    return &view;
  }
  for (const View* subview : view.subviews()) {
    if (const View* found = findShowing(*subview, text)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<QPoint> TableView::locate(const QString& text) {
  refresh();
  if (!isScrollEnabled() || height() <= 0) {
    return std::nullopt;
  }
  // Only a cell knows what its row shows, so the table leafs through its pages.
  const QPointF start = contentOffset();
  for (double top = 0; top < contentSize().height(); top += height()) {
    setContentOffset(clamped({0, top}));
    if (const View* found = findShowing(*content(), text)) {
      bringIntoView(*found);
      return found->mapTo(this, found->rect().center());
    }
  }
  setContentOffset(start);
  return std::nullopt;
}

}  // namespace velora::ui

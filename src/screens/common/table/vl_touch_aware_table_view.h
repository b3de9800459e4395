#pragma once

#include "ui/core/callback.h"
#include "ui/table/table_view.h"

namespace velora::screens {

/// A table that tells the screen behind it of touches that begin on it, as for putting the keyboard away.
class VLTouchAwareTableView : public ui::TableView {
public:
  using TableView::TableView;

  std::function<void()> onTouchesBegan;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    TableView::mousePressEvent(event);
    ui::notify(onTouchesBegan);
  }
};

}  // namespace velora::screens

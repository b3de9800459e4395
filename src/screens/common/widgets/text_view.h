#pragma once

#include "ui/text/text_view.h"

namespace velora::screens {

/// A text view whose text runs to its lower edge: whoever sets its inset, it keeps none at the bottom.
class TextView : public ui::TextView {
public:
  using ui::TextView::TextView;

  void setContentInset(const QMarginsF& inset) override {
    ui::TextView::setContentInset({inset.left(), inset.top(), inset.right(), 0});
  }
};

}  // namespace velora::screens

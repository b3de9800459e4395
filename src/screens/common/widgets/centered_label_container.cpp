/*
 * Centres two labels as one block. Their widths are measured from the texts at every layout, which
 * runs again when a label asks for room or the container is shown.
 */
#include "screens/common/widgets/centered_label_container.h"

#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

constexpr double kGap = 4;

double textWidth(const ui::Label& label) {
  return label.text().isEmpty() ? 0 : ui::textSize(label.text(), label.font()).width();
}

}  // namespace

CenteredLabelContainer::CenteredLabelContainer() : leftLabel_(add<ui::Label>({})), rightLabel_(add<ui::Label>({})) {
  setTouchTransparent(true);
}

void CenteredLabelContainer::layoutSubviews() {
  const double left = textWidth(*leftLabel_);
  const double right = textWidth(*rightLabel_);
  // A lone text gets no gap, which would push it off centre.
  const double gap = left > 0 && right > 0 ? kGap : 0;
  // In a width of 100, texts of 30 and 46 with the gap of 4 start at 10 and 44.
  const double x = std::round((width() - left - gap - right) / 2);
  leftLabel_->setFrame(x, 0, left, height());
  rightLabel_->setFrame(std::round(x + left + gap), 0, right, height());
}

bool CenteredLabelContainer::event(QEvent* event) {
  // A label asks for room when its text changes, but only while it is shown.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
    layoutSubviews();
  }
  return View::event(event);
}

}  // namespace velora::screens

// Where the parts of a table cell go.

#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/text_layout.h"
#include "ui/table/table_cell.h"

namespace velora::ui {
namespace {

// Taken off the left of the content in every editing state but None, so a row that cannot be
// deleted may be indented as well.
constexpr double kEditingIndent = 32;
constexpr QSizeF kDeleteButtonSize{72, 32};
constexpr double kGap = 8;
constexpr double kImageInset = 4;
// A long value leaves at least this share of the row to a title that needs it.
constexpr double kTitleShare = 0.55;

// A missing label and an empty one both measure 0. Callers rely on this: a width above 0 also
// proves that the label exists.
double textWidth(const Label* label) {
  return label && !label->text().isEmpty() ? textSize(label->text(), label->font()).width() : 0;
}

void place(View* view, const QRectF& frame) {
  if (view) {
    view->setFrame(frame);
  }
}

}  // namespace

// Works from the outside in: each step narrows `content`, and what is left goes to `contentView_`.
// `layoutStandardViews` has to come last because it reads the size that `contentView_` was just
// given.
void TableCell::layoutSubviews() {
  const QRectF ground = groundRect();
  place(backgroundView_, ground);
  place(selectedBackgroundView_, ground);

  QRectF content = ground.adjusted(editing_ == CellEditing::None ? 0 : kEditingIndent, 0, -placement_.rightInset, 0);
  // A view that has since moved to another parent is let go before the mark is considered, so the
  // standard mark can come back in this same pass.
  if (accessoryView_ && accessoryView_->parentWidget() != this) {
    accessoryView_.clear();
  }
  if (accessoryMark_) {
    accessoryMark_->setVisible(accessory_ != Accessory::None && !accessoryView_);
  }
  if (View* mark = accessoryView_ ? accessoryView_.data() : accessory_ != Accessory::None ? accessoryMark_ : nullptr) {
    const QSizeF size = mark->frame().size().isEmpty() ? QSizeF(mark->sizeHint()) : mark->frame().size();
    // While editing it waits outside the cell.
    const double left = isEditing() ? width() : content.right() - theme::kMargin - size.width();
    mark->setFrame({QPointF(left, std::round(ground.center().y() - size.height() / 2)), size});
    // `min` keeps an accessory parked at the cell's far edge from widening the content again.
    content.setRight(std::min(content.right(), left));
  }
  // Only the button is tested, but `layoutEditingControls` uses `deletionToggle_` too, so the two
  // must exist together.
  if (deleteButton_) {
    content.setRight(std::min(content.right(), layoutEditingControls(ground)));
  }
  contentView_->setFrame(content);
  layoutStandardViews();
}

/// Answers how far to the right the content may reach. Controls that are not wanted wait outside the cell.
double TableCell::layoutEditingControls(const QRectF& ground) {
  const bool deletable = editing_ == CellEditing::Deletable;
  // At x = -kTouchSize and as wide as that, the unwanted toggle ends exactly at the cell's left
  // edge.
  deletionToggle_->setFrame(deletable ? ground.left() : -theme::kTouchSize, 0, theme::kTouchSize, ground.height());
  deletionToggle_->setEnabled(deletable);
  deletionToggle_->setAlpha(deletable ? 1 : 0);
  deletionToggle_->raise();

  // With the ground ending at 320 and no inset, the button starts at 320 - 8 - 72 = 240, and the
  // content may reach no further than that.
  const double shownLeft = ground.right() - placement_.rightInset - kGap - kDeleteButtonSize.width();
  const double left = confirmingDeletion_ ? shownLeft : width();
  deleteButton_->setFrame(
      {QPointF(left, std::round(ground.center().y() - kDeleteButtonSize.height() / 2)), kDeleteButtonSize});
  deleteButton_->setEnabled(confirmingDeletion_);
  deleteButton_->setAlpha(confirmingDeletion_ ? 1 : 0);
  deleteButton_->raise();
  return left;
}

void TableCell::layoutStandardViews() {
  QRectF free = QRectF({}, contentView_->frame().size()).adjusted(theme::kMargin, 0, -theme::kMargin, 0);
  if (imageView_ && imageView_->image()) {
    const QSizeF natural = imageView_->image().size();
    // Shrinks but never enlarges. A 60 by 60 image in a row 44 high is scaled by (44 - 8) / 60 =
    // 0.6 to 36 by 36.
    const QSizeF size = natural * std::min(1.0, (free.height() - 2 * kImageInset) / natural.height());
    imageView_->setFrame({QPointF(free.left(), std::round(free.center().y() - size.height() / 2)), size});
    free.setLeft(free.left() + size.width() + theme::kMargin);
  }

  QRectF title = free;
  QRectF detail = free;
  const double detailWidth = textWidth(detailTextLabel_);
  // Both lines are centred as one block: in a height of 44, a title of 20 and a detail of 16 start
  // at 4 and 24. Without detail text the title keeps the whole height.
  if (detailWidth > 0 && style_ == CellStyle::Subtitle) {
    const double titleHeight = textLabel_ ? textLabel_->heightForWidth(qRound(free.width())) : 0;
    const double detailHeight = detailTextLabel_->heightForWidth(qRound(free.width()));
    title = {free.left(), std::round((free.height() - titleHeight - detailHeight) / 2), free.width(), titleHeight};
    detail = {free.left(), title.bottom(), free.width(), detailHeight};
  } else if (detailWidth > 0) {
    // In a width of 300 from 0, a title of 200 and a detail of 250 compete: the title is granted
    // 165, so the detail starts at 173 instead of 50. A title of 40 needs less, so the detail gets
    // its full width from 50 and the title ends at 42.
    const double titleNeeds = std::min(textWidth(textLabel_), free.width() * kTitleShare);
    detail.setLeft(std::max(free.right() - detailWidth, free.left() + titleNeeds + kGap));
    title.setRight(detail.left() - kGap);
  }
  place(textLabel_, title);
  place(detailTextLabel_, detail);
}

}  // namespace velora::ui

/*
 * Builds the application's row and divides its width among icon, texts, value and badge.
 * `makeContent` creates the views at construction and again on each reuse, so references to the
 * labels must not be kept across a reuse. `layoutContent` works inwards from the edges, each part
 * shrinking the room for the next, and `layoutTitles` gets what remains. Mark and switch sit in
 * the accessory view and take no part in this.
 */
#include "screens/common/table/vl_cell_view.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;

constexpr double kGap = 8;
constexpr double kVerticalInset = 2;
constexpr double kSmallestTextSize = 12;
constexpr double kSmallestSubtitleSize = 9;
constexpr double kSubtitleSize = 13;
constexpr double kValueSize = 16;
// A long value leaves at least this share of the row to a title that needs it.
constexpr double kTitleShare = 0.55;
constexpr QSizeF kBadgeSize{30, 21};
constexpr double kBadgeRadius = 5;

// A hidden or empty label counts as 0, which the layout takes to mean that it needs no place.
double textWidth(const ui::Label& label) {
  return label.isHidden() || label.text().isEmpty() ? 0 : ui::textSize(label.text(), label.font()).width();
}

QRectF centeredInHeight(const QRectF& room, double left, const QSizeF& size) {
  return {QPointF(left, std::round(room.center().y() - size.height() / 2)), size};
}

ui::Image chevronImage(bool highlighted) {
  return ui::Image::named(highlighted ? u"white-chevron"_s : u"gray-chevron"_s);
}

}  // namespace

VLCellView::VLCellView(const QString& reuseIdentifier) : TableCell(ui::CellStyle::Default, reuseIdentifier) {
  makeContent();
}

void VLCellView::makeContent() {
  ui::View& content = *contentView();
  iconView_ = content.add<ui::ImageView>({}, ui::Image(), ui::ContentMode::AspectFit);
  titleLabel_ = content.add<ui::Label>({}, QString(), theme::mediumFont());
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setShrinksToFit(kSmallestTextSize);
  subtitleLabel_ = content.add<ui::Label>({}, QString(), theme::font(kSubtitleSize), theme::kSecondaryText);
  subtitleLabel_->setNumberOfLines(2);
  subtitleLabel_->setShrinksToFit(kSmallestSubtitleSize);
  subtitleLabel_->setHighlightedTextColor(theme::kText);
  detailLabel_ = content.add<ui::Label>({}, QString(), theme::font(kValueSize), theme::kSecondaryText);
  detailLabel_->setAlignment(Qt::AlignRight);
  detailLabel_->setShrinksToFit(kSmallestTextSize);
  detailLabel_->setHighlightedTextColor(theme::kText);
  // The badge is made on the first `setBadgeCount`. The old pointer has to go, because its label
  // was discarded with the other subviews.
  badgeLabel_ = nullptr;
}

void VLCellView::prepareForReuse() {
  // This also removes the views that a screen added to the content view. It has to run before
  // `makeContent`, or the new labels would be discarded too.
  for (ui::View* view : contentView()->subviews()) {
    view->discard();
  }
  makeContent();
  // A switch stays, so that a reload from its own callback does not cut its movement short or take its focus.
  if (!boolSwitch()) {
    setMark(RowMark::None);
  }
  setAccessory(ui::Accessory::None);
  setHighlightsWhenSelected(true);
  setEnabled(true);
  setAccessibleName({});
  setObjectName({});
  contentView()->setAlpha(1);
  automaticLayout_ = true;
}

void VLCellView::setBadgeCount(int count) {
  if (!badgeLabel_) {
    badgeLabel_ = contentView()->add<ui::Label>({}, QString(), theme::boldFont(kValueSize));
    badgeLabel_->setAlignment(Qt::AlignCenter);
    badgeLabel_->setShrinksToFit(kSmallestSubtitleSize);
    badgeLabel_->setCornerRadius(kBadgeRadius);
    badgeLabel_->setBackgroundColor(theme::kRed);
  }
  badgeLabel_->setText(QString::number(count));
  // A count of 0 hides the label but keeps it for later. The layout that follows then gives its 30
  // and the gap of 8 back to the texts.
  badgeLabel_->setVisible(count > 0);
  layoutContent();
}

void VLCellView::setMark(RowMark mark) {
  // `chevron_` is set only for a plain chevron, the one mark whose picture changes with the
  // highlight. For any other mark it must be null, so that `highlightChanged` leaves the accessory
  // alone.
  chevron_.clear();
  ui::ImageView* view = nullptr;
  if (mark == RowMark::Chevron) {
    view = chevron_ = new ui::ImageView(chevronImage(isHighlighted()));
  } else if (mark != RowMark::None) {
    view = new ui::ImageView(
        ui::Image::named(mark == RowMark::Checkmark ? u"red_checkmark"_s : u"checkmark_and_chevron"_s));
    // Unnamed, since a screen reader reads the row's selected state, which says the same.
  }
  setAccessoryView(view);
  setMarked(mark == RowMark::Checkmark || mark == RowMark::CheckmarkAndChevron);
}

ui::Switch& VLCellView::showSwitch(bool on) {
  if (!boolSwitch()) {
    auto* toggle = new ui::Switch(on);
    // The row turns its switch by Return and Space, so the two are one stop of Tab.
    toggle->setFocusPolicy(Qt::NoFocus);
    setAccessoryView(toggle);
  } else if (boolSwitch()->isOn() != on) {
    boolSwitch()->setOn(on);
  }
  // The switch survives `prepareForReuse`, so it may still be disabled from the row that it served
  // before.
  boolSwitch()->setEnabled(true);
  return *boolSwitch();
}

void VLCellView::highlightChanged() {
  if (chevron_) {
    chevron_->setImage(chevronImage(isHighlighted()));
  }
  // The badge swaps its two colours, so that it stands out from the highlighted ground as well.
  if (badgeLabel_) {
    badgeLabel_->setBackgroundColor(isHighlighted() ? theme::kText : theme::kRed);
    badgeLabel_->setTextColor(isHighlighted() ? theme::kRed : theme::kText);
  }
}

void VLCellView::layoutSubviews() {
  TableCell::layoutSubviews();
  layoutContent();
}

bool VLCellView::eventFilter(QObject* watched, QEvent* event) {
  // A changed text changes the widths that the layout measured, so the room is shared anew. The
  // event still goes on to the base class.
  if (event->type() == QEvent::LayoutRequest) {
    layoutContent();
  }
  return TableCell::eventFilter(watched, event);
}

void VLCellView::layoutContent() {
  QRectF room =
      QRectF({}, contentView()->frame().size())
          .adjusted(theme::kMargin, kVerticalInset, accessoryView() ? -kGap : -theme::kMargin, -kVerticalInset);
  // The badge is placed before the check of `automaticLayout_`, so it keeps its place at the right
  // even in rows that set their other frames themselves.
  if (badgeLabel_ && !badgeLabel_->isHidden()) {
    badgeLabel_->setFrame(centeredInHeight(room, room.right() - kBadgeSize.width(), kBadgeSize));
    room.setRight(room.right() - kBadgeSize.width() - kGap);
  }
  if (!automaticLayout_) {
    return;
  }
  if (const ui::Image& icon = iconView_->image(); icon && !iconView_->isHidden()) {
    // An icon is scaled down but never up: one of 30 by 60 in a room 40 high becomes 20 by 40,
    // while a smaller one keeps its size.
    const QSizeF size = icon.size() * std::min(1.0, room.height() / icon.height());
    iconView_->setFrame(centeredInHeight(room, room.left(), size));
    room.setLeft(room.left() + size.width() + theme::kMargin);
  }
  if (const double valueWidth = textWidth(*detailLabel_); valueWidth > 0) {
    const double titleWidth = std::max(textWidth(*titleLabel_), textWidth(*subtitleLabel_));
    QRectF value = room;
    // The value starts as far right as its text allows, but not before the end of the title's
    // share. In a room from 10 to 290, a value of 150 could start at 140. A title of 200 is
    // granted 154, which moves the start to 172 and leaves the value 118 to shrink into. A title
    // of 50 needs only up to 68, so the value starts at 140.
    value.setLeft(
        std::max(room.right() - valueWidth, room.left() + std::min(titleWidth, room.width() * kTitleShare) + kGap));
    detailLabel_->setFrame(value);
    room.setRight(value.left() - kGap);
  }
  layoutTitles(room);
}

void VLCellView::layoutTitles(const QRectF& room) {
  // Without a subtitle the title gets the full height, which leaves room for its second line.
  if (textWidth(*subtitleLabel_) == 0) {
    titleLabel_->setFrame(room);
    return;
  }
  const double titleHeight = std::ceil(QFontMetricsF(titleLabel_->font()).height());
  // The title keeps the height of one line and the subtitle gets at most the rest: with a room of
  // 40 and a title of 22, a subtitle that wants 32 is cut to 18. The pair is then centred as one
  // block.
  const double subtitleHeight =
      std::min<double>(subtitleLabel_->heightForWidth(qRound(room.width())), room.height() - titleHeight);
  const QRectF both = centeredInHeight(room, room.left(), {room.width(), titleHeight + subtitleHeight});
  titleLabel_->setFrame(both.adjusted(0, 0, 0, -subtitleHeight));
  subtitleLabel_->setFrame(both.adjusted(0, titleHeight, 0, 0));
}

}  // namespace velora::screens

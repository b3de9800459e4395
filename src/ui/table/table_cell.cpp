/*
 * Keeps the look and the state of one table row: its content, accessory, backgrounds, highlight
 * and editing controls. The setters store what changed, then call `layoutSubviews` for places,
 * `showHighlight` for alphas or `update` for a repaint. The strength of the highlight is one
 * number, `highlightLevel_`, which `showHighlight` passes to the background views and `draw` uses
 * for the standard ground. Labels, image, accessory mark and editing buttons are null until first
 * needed. The cell does not know its row but asks its table for the path whenever it needs it.
 */
#include "ui/table/table_cell.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/core/callback.h"
#include "ui/table/table_view.h"

namespace velora::ui {
namespace {

constexpr double kHighlightFadeSec = 0.3;
constexpr double kSmallestTitleSize = 13;
// Half the ring's width and its edge, so that it is drawn within the ground.
constexpr double kFocusRingInset = 2;

QPainterPath groupOutline(const QRectF& ground, CellPosition position) {
  const double radius = theme::kCornerRadius;
  const bool roundTop = position == CellPosition::Top || position == CellPosition::Single;
  const bool roundBottom = position == CellPosition::Bottom || position == CellPosition::Single;
  // A corner that is to be square is pushed out of the cell, which clips it.
  QPainterPath outline;
  outline.addRoundedRect(ground.adjusted(0, roundTop ? 0 : -radius, 0, roundBottom ? 0 : radius), radius, radius);
  return outline;
}

}  // namespace

TableCell::TableCell(CellStyle style, const QString& reuseIdentifier)
    : style_(style),
      reuseIdentifier_(reuseIdentifier),
      contentView_(add({0, 0, theme::kScreenWidth, theme::kTouchSize})) {
  withoutAnimation([this] { setSize({theme::kScreenWidth, theme::kTouchSize}); });
  // Lets `eventFilter` see the layout requests that reach the content view.
  contentView_->installEventFilter(this);
  // Each row is a stop of Tab, as the controls are.
  setFocusPolicy(Qt::TabFocus);
}

Label* TableCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = contentView_->add<Label>({}, QString(), theme::mediumFont());
    textLabel_->setShrinksToFit(kSmallestTitleSize);
    layoutStandardViews();
  }
  return textLabel_;
}

Label* TableCell::detailTextLabel() {
  if (!detailTextLabel_) {
    const bool below = style_ == CellStyle::Subtitle;
    const QFont font = below ? theme::font(theme::kDetailFontSize) : theme::font();
    detailTextLabel_ = contentView_->add<Label>({}, QString(), font, theme::kSecondaryText);
    detailTextLabel_->setAlignment(below ? Qt::AlignLeft : Qt::AlignRight);
    layoutStandardViews();
  }
  return detailTextLabel_;
}

ImageView* TableCell::imageView() {
  if (!imageView_) {
    imageView_ = contentView_->add<ImageView>({}, Image(), ContentMode::AspectFit);
  }
  return imageView_;
}

void TableCell::setAccessory(Accessory accessory) {
  // Stores the new value and compares the old one with it. A cell that is only ever given None
  // returns here and never makes a mark.
  if (std::exchange(accessory_, accessory) == accessory) {
    return;
  }
  if (!accessoryMark_) {
    accessoryMark_ = add<ImageView>({});
  }
  const bool checked = accessory == Accessory::Checkmark;
  accessoryMark_->setImage(checked ? Image::named(u"cell_checkmark"_s).tinted(theme::kAccent)
                                   : Image::named(u"cell_chevron"_s).tinted(theme::kDisabledText));
  // The mark goes unnamed: a screen reader reads the row's selected state, which says the same.
  accessoryMark_->sizeToFit();
  layoutSubviews();
  noteSelectionChange();
}

void TableCell::setMarked(bool marked) {
  if (std::exchange(marked_, marked) != marked) {
    noteSelectionChange();
  }
}

// Climbs from the cell to the content view to the table. A hidden cell counts as spare, so it has
// no table even though it is still a child of one.
TableView* TableCell::tableView() const {
  // The table's content view holds its cells.
  QWidget* content = parentWidget();
  return content && !isHidden() ? dynamic_cast<TableView*>(content->parentWidget()) : nullptr;
}

// False for a cell without a table, for one that the table has no path for, and for a row that the
// table does not let be selected.
bool TableCell::isPressable() const {
  TableView* table = tableView();
  const std::optional<IndexPath> path = table ? table->pathOf(this) : std::nullopt;
  return path && table->canSelect(*path);
}

void TableCell::press() {
  if (isPressable()) {
    // `isPressable` has just found both the table and the path, which is why neither is tested
    // again.
    tableView()->choose(*tableView()->pathOf(this));
  }
}

void TableCell::noteSelectionChange() {
  QAccessibleEvent event(this, QAccessible::Selection);
  QAccessible::updateAccessibility(&event);
}

QPainterPath TableCell::focusOutline() const {
  const double inset = kFocusRingInset;
  // In a group the radius shrinks by the inset, so the ring runs parallel to the round corner
  // around it.
  const double radius = placement_.grouped ? theme::kCornerRadius - inset : inset;
  QPainterPath outline;
  outline.addRoundedRect(groundRect().adjusted(inset, inset, -inset, -inset), radius, radius);
  return outline;
}

void TableCell::setAccessoryView(View* view) {
  replace(accessoryView_, view);
  layoutSubviews();
}

void TableCell::setBackgroundView(View* view) {
  replace(backgroundView_, view);
  if (view) {
    view->lower();
  }
  layoutSubviews();
  // A view that is set while the row is lit takes on the present level at once, not at the next
  // change.
  showHighlight(highlightLevel_);
}

void TableCell::setSelectedBackgroundView(View* view) {
  replace(selectedBackgroundView_, view);
  if (view) {
    // Directly above the background view if there is one, else at the very bottom; either way
    // beneath the content.
    insertSubview(view, backgroundView_ ? 1 : 0);
  }
  layoutSubviews();
  showHighlight(highlightLevel_);
}

// Setting the view that is there already does not discard it. The slot turns null by itself when
// its view is destroyed elsewhere.
void TableCell::replace(QPointer<View>& slot, View* view) {
  // The view before may have moved on to another cell.
  if (slot && slot != view && slot->parentWidget() == this) {
    slot->discard();
  }
  slot = view;
  if (view) {
    addSubview(view);
  }
}

void TableCell::setGroundColor(const QColor& color) {
  groundColor_ = color;
  update();
}

void TableCell::setPlacement(const Placement& placement) {
  placement_ = placement;
  layoutSubviews();
  update();
}

// The labels and `highlightChanged` switch at once; only the ground fades, and only on the way
// out. Lighting up takes the full level immediately, even when `animated` is set.
void TableCell::setHighlighted(bool highlighted, bool animated) {
  highlighted = highlighted && highlights_;
  if (std::exchange(highlighted_, highlighted) != highlighted) {
    for (QWidget* descendant : findChildren<QWidget*>()) {
      if (auto* label = dynamic_cast<Label*>(descendant)) {
        label->setHighlighted(highlighted);
      }
    }
    highlightChanged();
  }
  if (animated && !highlighted && highlightLevel_ > 0) {
    // Starts from the level shown now, so a fade that is asked for again halfway goes on from 0.5
    // without a jump back to 1.
    highlightFade_.start(kHighlightFadeSec,
                         [this, from = highlightLevel_](double t) { showHighlight(from * (1 - t)); });
  } else {
    // A fade still running would go on setting its own levels over the one set here.
    highlightFade_.stop();
    showHighlight(highlighted ? 1 : 0);
  }
}

// Takes a level from 0, unlit, to 1, fully lit. At 0.25 a background view without a selected
// partner has alpha 0.75, while `draw` paints the pressed colour behind it at 0.25.
void TableCell::showHighlight(double level) {
  highlightLevel_ = level;
  withoutAnimation([&] {
    if (selectedBackgroundView_) {
      selectedBackgroundView_->setVisible(level > 0);
      selectedBackgroundView_->setAlpha(level > 0 ? level : 1);
    }
    // With no selected background of its own, the standard one shows through.
    if (backgroundView_) {
      backgroundView_->setAlpha(selectedBackgroundView_ ? 1 : 1 - level);
    }
  });
  update();
}

void TableCell::setEditing(CellEditing editing, bool confirmingDeletion) {
  if (editing == editing_ && confirmingDeletion == confirmingDeletion_) {
    return;
  }
  // The two controls are made together, so the delete button stands for both.
  if (!deleteButton_) {
    withoutAnimation([this] { makeEditingControls(); });
  }
  // Read before the new state is stored. Going from one kind of editing to another is not
  // reported, as `isEditing` stays true.
  const bool wasEditing = isEditing();
  editing_ = editing;
  confirmingDeletion_ = confirmingDeletion;
  layoutSubviews();
  if (wasEditing != isEditing()) {
    editingChanged();
  }
}

void TableCell::makeEditingControls() {
  // The callbacks are looked up at the moment of the tap, so they may be set or replaced after the
  // buttons are made.
  deletionToggle_ = add<Button>({}, Image::named(u"cell_remove"_s), platform::localized(u"Remove"_s),
                                [this] { notify(onToggleDeletion_); });
  deleteButton_ =
      add<Button>({}, platform::localized(u"Delete"_s), ButtonStyle::Primary, [this] { notify(onDelete_); });
  deleteButton_->setFont(theme::boldFont(theme::kDetailFontSize));
  // `setEditing` has not stored the new state yet, so the controls are first placed for the old
  // one. An animation around `setEditing` then moves them from there.
  layoutSubviews();
}

// A grouped row 320 wide has its ground from 9 to 311; a plain one uses the whole width.
QRectF TableCell::groundRect() const {
  const double margin = placement_.grouped ? kGroupMargin : 0;
  return bounds().adjusted(margin, 0, -margin, 0);
}

bool TableCell::eventFilter(QObject* /*watched*/, QEvent* event) {
  // A standard label or image that changes while the row is shown asks for its room this way.
  if (event->type() == QEvent::LayoutRequest) {
    layoutStandardViews();
  }
  // Only listens: the content view still gets the event.
  return false;
}

void TableCell::draw(QPainter& painter) {
  const QRectF ground = groundRect();
  // A plain row passes as Middle whatever its position, which makes all its corners square.
  const QPainterPath outline = groupOutline(ground, placement_.grouped ? placement_.position : CellPosition::Middle);
  // A background view replaces the separator too, not just the ground.
  if (!backgroundView_) {
    painter.fillPath(outline, groundColor_.isValid() ? groundColor_
                              : placement_.grouped   ? theme::kSurface
                                                     : theme::kClear);
    // The last row of a group has no line under it, while a plain table's last row keeps its own.
    const bool last = placement_.position == CellPosition::Bottom || placement_.position == CellPosition::Single;
    if (placement_.separatorColor.isValid() && !(placement_.grouped && last)) {
      // One pixel of the device: at a ratio of 2 it is 0.5 high, so in a row 44 high the line runs
      // from 43.5 to 44.
      const double hairline = 1 / devicePixelRatioF();
      const QRectF line = ground.adjusted(theme::kMargin, ground.height() - hairline, -placement_.rightInset, 0);
      painter.fillRect(line, placement_.separatorColor);
    }
  }
  if (!selectedBackgroundView_ && highlightLevel_ > 0) {
    // Nothing is painted after this, so the opacity need not be set back; a ground or line added
    // below would come out faded.
    painter.setOpacity(highlightLevel_);
    painter.fillPath(outline, theme::kPressedSurface);
  }
}

}  // namespace velora::ui

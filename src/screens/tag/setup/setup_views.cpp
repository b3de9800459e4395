/*
 * Builds the pieces that the set-up screens share: recycled rows, a searchable table, remarks and
 * alerts. Both row factories take a cell from the table's queue or make one, then pass it through
 * `fill`. That function sets everything that varies between rows, because a reused cell still
 * holds the look of its former row. What a factory changes for its own kind of row has to come
 * after `fill`, or it is overwritten.
 */
#include "screens/tag/setup/setup_views.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"
#include "ui/table/table_search.h"
#include "ui/table/table_view.h"
#include "ui/text/text_field.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

const QString kRunnerIdentifier = u"PersonCell"_s;
const QString kInviteAllIdentifier = u"InviteCell"_s;
constexpr QRectF kPictureFrame{10, 7, 30, 30};
constexpr double kPictureRadius = 5;
// The texts stop short of the check mark and the index strip.
constexpr QRectF kLoneNameFrame{50, 0, 210, 44};
// The name covers y 4 to 25 and the address 24 to 40, so both lines stay within the 44 points that
// a lone name gets.
constexpr QRectF kNameFrame{50, 4, 210, 21};
constexpr QRectF kAddressFrame{50, 24, 210, 16};
constexpr double kNameSize = 16;

}  // namespace

// The subviews are made once per cell; the fields only point at them so that `fill` can update
// them.
InviteeCell::InviteeCell(const QString& reuseIdentifier)
    : TableCell(ui::CellStyle::Default, reuseIdentifier),
      picture_(contentView()->add<ui::ImageView>(kPictureFrame, ui::Image(), ui::ContentMode::AspectFill)),
      name_(contentView()->add<ui::Label>(kNameFrame, QString(), theme::boldFont(kNameSize))),
      address_(contentView()->add<ui::Label>(kAddressFrame, QString(), theme::font(theme::kCaptionFontSize),
                                             theme::kSecondaryText)) {
  picture_->setCornerRadius(kPictureRadius);
  name_->setShrinksToFit(theme::kCaptionFontSize);
}

InviteeCell* InviteeCell::forRunner(ui::TableView& table, const ui::Image& picture, const QString& name,
                                    const QString& address, bool ticked) {
  InviteeCell* cell = table.dequeueCell<InviteeCell>(kRunnerIdentifier);
  // The queue gives null when it has no cell to reuse.
  return fill(cell ? cell : new InviteeCell(kRunnerIdentifier), picture, name, address, ticked);
}

InviteeCell* InviteeCell::fill(InviteeCell* cell, const ui::Image& picture, const QString& name, const QString& address,
                               bool ticked) {
  cell->picture_->setImage(picture);
  cell->name_->setText(name);
  cell->name_->setTextColor(theme::kText);
  // The frame is set in both cases, since the former row may have had the other layout.
  cell->name_->setFrame(address.isEmpty() ? kLoneNameFrame : kNameFrame);
  cell->address_->setText(address);
  cell->setAccessory(ticked ? ui::Accessory::Checkmark : ui::Accessory::None);
  cell->setHighlightsWhenSelected(true);
  return cell;
}

InviteeCell* InviteeCell::forInviteAll(ui::TableView& table, bool enabled) {
  InviteeCell* cell = table.dequeueCell<InviteeCell>(kInviteAllIdentifier);
  // With no address the text gets the lone name's frame, and it never shows a tick.
  cell = fill(cell ? cell : new InviteeCell(kInviteAllIdentifier), ui::Image::named(u"add_icon"_s),
              localized(u"Invite All"_s), {}, false);
  cell->name_->setTextColor(enabled ? theme::kText : theme::kDisabledText);
  cell->setHighlightsWhenSelected(enabled);
  return cell;
}

std::pair<ui::TableView*, ui::TableSearch*> addChooserTable(ui::View& parent, ui::TableDelegate& delegate) {
  auto* table = parent.add<ui::TableView>(parent.bounds());
  table->setObjectName(u"tableView"_s);
  table->setAutoresizing(ui::Flexible::Size);
  table->setRowHeight(theme::kTouchSize);
  table->setDelegate(&delegate);
  // One delegate answers for two tables, so its methods have to look at the table they are given.
  ui::TableSearch* search = ui::TableSearch::attachTo(*table, &delegate);
  search->field()->setObjectName(u"searchField"_s);
  // Accented names can still be found from this keyboard where the search ignores accents, as
  // `contactsMatching` does.
  search->field()->setKeyboardType(ui::KeyboardType::Ascii);
  search->resultsTable()->setRowHeight(theme::kTouchSize);
  return {table, search};
}

ui::Label* addRemark(ui::View& parent, const QRectF& frame, const QString& text) {
  auto* label = parent.add<ui::Label>(frame, text, theme::font(theme::kDetailFontSize), theme::kSecondaryText);
  label->setAlignment(Qt::AlignCenter);
  // Zero lifts the limit on lines; the frame stays as given, and the text may shrink down to the
  // caption size.
  label->setNumberOfLines(0);
  label->setShrinksToFit(theme::kCaptionFontSize);
  return label;
}

// Callers pass the untranslated texts, since both are looked up here.
void showSetupAlert(const QString& title, const QString& message) {
  ui::showAlert({localized(title), localized(message), localized(u"OK"_s)});
}

}  // namespace velora::screens

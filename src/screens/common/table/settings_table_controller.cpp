/*
 * Fills the rows, section headers and title bar of a settings table. A row is first configured by
 * the base class and then gets its current value from `showCurrentValue`, which asks the screen
 * that the row leads to. The height and the view of a header both depend on whether the section
 * has a title, and the two answers must agree.
 */
#include "screens/common/table/settings_table_controller.h"

#include "platform/localization.h"
#include "platform/text.h"
#include "ui/controls/button.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

constexpr double kHeaderHeight = 30;
// In line with the titles of the rows.
constexpr double kTextInset = ui::TableCell::kGroupMargin + theme::kMargin;
constexpr double kTextWidth = theme::kScreenWidth - 2 * kTextInset;

}  // namespace

// A row without a drill-down class is left as it is.
void showCurrentValue(VLCellView& cell, const DDRow& row) {
  if (!row.drillDownClass) {
    return;
  }
  // Every call makes a new screen just to ask it, so the string is fetched once and kept.
  const QString value = row.drillDownClass.currentValueString();
  cell.detailLabel().setText(value);
  // The test compares displayed text, so a screen's placeholder turns pale only if it comes out
  // exactly as one of these two localized strings.
  if (value == localized(u"(not set)"_s) || value == localized(u"(none selected)"_s)) {
    cell.detailLabel().setTextColor(theme::kDisabledText);
    cell.detailLabel().setFont(theme::font(theme::kDetailFontSize));
  }
}

std::optional<double> SettingsTableController::heightForHeader(ui::TableView& /*table*/, int section) {
  // An untitled section takes no height, to match the null that `viewForHeader` returns for it.
  return sections()[section].title.isEmpty() ? 0 : kHeaderHeight;
}

std::unique_ptr<ui::View> SettingsTableController::viewForHeader(ui::TableView& table, int section) {
  const QString& title = sections()[section].title;
  if (title.isEmpty()) {
    return nullptr;
  }
  auto header = std::make_unique<ui::View>();
  header->setSize({table.bounds().width(), kHeaderHeight});
  // The label starts 5 below the top and takes the remaining 25 of the 30.
  header->add<ui::Label>({kTextInset, 5, kTextWidth, kHeaderHeight - 5}, title, theme::boldFont(theme::kDetailFontSize))
      ->setShrinksToFit(theme::kCaptionFontSize);
  return header;
}

void SettingsTableController::configureCell(VLCellView& cell, const DDRow& row) {
  ArrayTableController::configureCell(cell, row);
  // This comes after the base call, so that a title is held to one line whatever was set there.
  cell.titleLabel().setNumberOfLines(1);
  showCurrentValue(cell, row);
}

ui::NavigationBar& SettingsTableController::addTitleBar(std::function<void()> done) {
  auto* bar = view().add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight}, title());
  bar->setObjectName(u"navBar"_s);
  // Nothing else leads out of such a screen. A Cancel added on the left takes Escape over.
  bar->setRightItem(ui::BarItem::done(std::move(done)).answeringEscape());
  // Only the top edge moves, so the table still reaches the bottom of the view.
  tableView().setFrame(view().bounds().adjusted(0, theme::kNavigationBarHeight, 0, 0));
  return *bar;
}

// The view is returned without a parent, so the caller has to hand it to an owner.
ui::View* makeFootnote(const QString& text, double height) {
  auto* footer = new ui::View;
  footer->setSize({theme::kScreenWidth, height});
  auto* label =
      footer->add<ui::Label>({kTextInset, 0, kTextWidth, height}, text, theme::font(13), theme::kSecondaryText);
  label->setAlignment(Qt::AlignCenter);
  label->setNumberOfLines(0);
  return footer;
}

}  // namespace velora::screens

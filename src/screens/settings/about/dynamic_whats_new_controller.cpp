/*
 * Reads the bundled update notes and lists those of the versions after the previous one. The
 * constructor fills appUpdates_ once, and viewDidLoad() turns its entries into rows in the same
 * order, so a row's index is also its index in appUpdates_. heightForRow() relies on that index,
 * while configureCell() takes the entry from the row object. Both go through rowHeightOf(), which
 * keeps the reported height and the drawn cell in agreement. Readers of English with an authorized
 * Twitter engine also get a footer button that opens a post.
 */
#include "screens/settings/about/dynamic_whats_new_controller.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"
#include "services/twitter/twitter_engine.h"
#include "ui/controls/button.h"
#include "ui/core/text_layout.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::Value;

constexpr QRectF kTitleFrame{90, 14, 220, 25};
constexpr double kDescriptionTop = 40;
/// What a row needs besides its description.
constexpr double kRowPadding = 60;
constexpr double kImageCenterX = 50;
constexpr QColor kRuleColor{166, 28, 26};

// The fallback to English replaces the whole file, and only when the translated one reads as null.
// A translated list that merely lacks a version is not topped up from the English one.
Value readVersionUpdates() {
  const auto read = [](const QString& language) {
    return platform::readPropertyList(platform::resourcePath(u"news/%1/WhatsNew.plist"_s.arg(language)));
  };
  const Value translated = read(platform::Localization::shared().preferredLanguage());
  return (translated.isNull() ? read(u"en"_s) : translated)[u"VersionUpdates"_s];
}

QFont descriptionFont() {
  return theme::font(13);
}

// The list spells a line break as a backslash followed by the letter n. Both characters are
// replaced by a real line break here, so measuring and drawing see the same text.
QString descriptionOf(const Value& entry) {
  return entry[u"Description"_s].toText().replace(u"\\n"_s, u"\n"_s);
}

// An empty description leaves the bare 60. A text 48 high gives 108: the label starts at 40, is
// 108 - 60 = 48 high, and 20 remain below it.
double rowHeightOf(const Value& entry) {
  const QString text = descriptionOf(entry);
  return kRowPadding + (text.isEmpty() ? 0 : ui::textSize(text, descriptionFont(), kTitleFrame.width()).height());
}

}  // namespace

platform::Array updatesSince(const Value& versionUpdates, const QString& previousVersion) {
  QStringList versions;
  for (const auto& [version, entries] : versionUpdates.toDictionary()) {
    versions.append(version);
  }
  versions.sort(Qt::CaseInsensitive);
  platform::Array updates;
  // indexOf() gives -1 for a version that is not listed, and mid(0) then keeps them all. With 1.0,
  // 1.1 and 2.0 and a previous 1.1, the index is 1 and mid(2) leaves 2.0. A previous 2.0 leaves
  // nothing.
  for (const QString& version : versions.mid(versions.indexOf(previousVersion) + 1)) {
    std::ranges::copy(versionUpdates[version].toArray(), std::back_inserter(updates));
  }
  return updates;
}

DynamicWhatsNewController::DynamicWhatsNewController()
    : SettingsTableController(platform::localized(u"What's New"_s), kVLTableStyleEmpty),
      appUpdates_(updatesSince(readVersionUpdates(), model::previousBundleVersion())) {}

void DynamicWhatsNewController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  addTitleBar([this] { dismiss(); });
  tableView().setSeparatorColor(theme::kClear);
  tableView().setAllowsSelection(false);
  DDRows rows;
  for (const Value& entry : appUpdates_) {
    rows.push_back(DDRow::withObject(entry, entry[u"Title"_s].toText()));
  }
  setRows(std::move(rows));
  // The tweet exists in English only.
  if (twitter::TwitterEngine::sharedEngine().isAuthorized() &&
      platform::Localization::shared().preferredLanguage().startsWith(u"en", Qt::CaseInsensitive)) {
    addPromotionFooter();
  }
}

void DynamicWhatsNewController::addPromotionFooter() {
  auto* footer = new ui::View;
  footer->setSize({theme::kScreenWidth, theme::kTouchSize + 2 * theme::kMargin});
  const QRectF frame(theme::kMargin, theme::kMargin, theme::kScreenWidth - 2 * theme::kMargin, theme::kTouchSize);
  footer->add<ui::Button>(frame, u"Tweet the News"_s, ui::ButtonStyle::Normal, [this] { promoButtonTapped(); })
      ->setObjectName(u"promoButton"_s);
  tableView().setFooterView(footer);
}

void DynamicWhatsNewController::promoButtonTapped() {
  twitter::TwitterWrapper& engine = twitter::TwitterEngine::sharedEngine();
  engine.setViewController(this);
  engine.displayPostWithTitle(u"I'm running with the new Velora. Come and join me! #velora"_s, u"Spread the Word"_s);
}

void DynamicWhatsNewController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"whats_new"_s);
}

double DynamicWhatsNewController::heightForRow(ui::TableView& /*table*/, ui::IndexPath path) {
  return rowHeightOf(appUpdates_.at(path.row));
}

void DynamicWhatsNewController::configureCell(VLCellView& cell, const DDRow& row) {
  SettingsTableController::configureCell(cell, row);
  const Value& entry = *row.objectAs<Value>();
  const double height = rowHeightOf(entry);
  // The frames below are set by hand, so the cell must not lay itself out.
  cell.setAutomaticLayout(false);
  cell.titleLabel().setFrame(kTitleFrame);
  cell.iconView().setImage(ui::Image::named(entry[u"Image name"_s].toText()));
  cell.iconView().sizeToFit();
  cell.iconView().setCenter({kImageCenterX, std::round(height / 2)});

  ui::View& content = *cell.contentView();
  content
      .add<ui::Label>({kTitleFrame.left(), kDescriptionTop, kTitleFrame.width(), height - kRowPadding},
                      descriptionOf(entry), descriptionFont(), theme::kSecondaryText)
      ->setNumberOfLines(0);
  // The rule takes the last unit of the row's height, below the space left under the description.
  content.add({20, height - 1, 280, 1})->setBackgroundColor(kRuleColor);
}

}  // namespace velora::screens

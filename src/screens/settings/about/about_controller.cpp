/*
 * Shows the about screen: a panel with the name and version at the top, a table of introductions
 * and the privacy policy below it, and an environment picker when a stored setting asks for one.
 * The screens behind the rows are made only when a row is chosen. The privacy policy is a web page
 * whose address is put together from the current environment and a bundled property list.
 */
#include "screens/settings/about/about_controller.h"

#include "model/format/application_text.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/text.h"
#include "screens/common/web/vl_web_view_controller.h"
#include "screens/routes.h"
#include "screens/settings/about/environment_panel.h"
#include "services/account/config.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;

// Placed below the navigation bar. The table's top edge is taken from the bottom of this frame, so
// a change of height here moves the table too.
constexpr QRectF kPanelFrame{ui::TableCell::kGroupMargin, theme::kNavigationBarHeight + theme::kMargin, 302, 176};

}  // namespace

AboutController::AboutController() : SettingsTableController(localized(u"About Velora"_s)) {}

void AboutController::viewDidLoad() {
  // The base class sets itself up first; the table used further down is its own.
  SettingsTableController::viewDidLoad();
  analytics::trackPageName(u"settings>about"_s);
  addTitleBar([this] { dismiss(); });
  addVersionPanel();
  // Only the top edge moves, by the panel's bottom, so the table fills what is left of the view.
  tableView().setFrame(view().bounds().adjusted(0, kPanelFrame.bottom(), 0, 0));
  setSections({
      {.rows = {DDRow::withSelector(localized(u"Take the Tour"_s),
                                    [this] { present(Routes::shared().makeTourController()); }),
                DDRow::withSelector(localized(u"Velora Tag Introduction"_s),
                                    [this] { present(Routes::shared().makeTagHowToController()); })}},
      {.rows = {DDRow::withSelector(localized(u"Privacy Policy"_s), [this] { showPrivacyPolicy(); })}},
  });
  // Read once, as the view loads: a change of the setting shows the next time the screen is made.
  if (platform::UserDefaults::standard().boolean(kShowsEnvironmentPicker)) {
    const QRectF all = view().bounds();
    // Moving the top edge down by the full height less kHeight leaves a strip of kHeight along the
    // bottom. It is added after the table and so lies over the table's lower end.
    view().add<EnvironmentPanel>(all.adjusted(0, all.height() - EnvironmentPanel::kHeight, 0, 0), *this);
  }
}

void AboutController::addVersionPanel() {
  ui::View* panel = view().add(kPanelFrame);
  panel->setBackgroundColor(theme::kSurface);
  panel->setCornerRadius(theme::kCornerRadius);
  panel->add<ui::ImageView>({16, 16, 68, 68}, ui::Image::named(u"app_icon"_s));
  panel->add<ui::Label>({98, 20, 190, 38}, model::appName(), theme::figureFont(32));

  const QFont detail = theme::font(theme::kDetailFontSize);
  // The pattern is translated before the version is put in, so a translation can place the number
  // where it likes but has to keep the %@.
  const QString version = platform::stringWithFormat(localized(u"Version %@"_s), model::currentBundleVersion());
  panel->add<ui::Label>({98, 58, 100, 20}, version, detail, theme::kSecondaryText)->setObjectName(u"versionLabel"_s);
  auto* revision =
      panel->add<ui::Label>({198, 58, 92, 20}, model::getRepositoryRevisionString(), detail, theme::kSecondaryText);
  revision->setObjectName(u"revisionLabel"_s);
  // The revision is filled in but hidden, and can be found by its object name.
  revision->hide();

  const QString text = localized(
      u"Velora measures your runs outdoors and on the treadmill, tells you how you are "
      "doing as you go, and keeps them all."_s);
  // Zero lines means no limit, so the text wraps as far as its length and the translation need.
  panel->add<ui::Label>({16, 92, 270, 74}, text, detail)->setNumberOfLines(0);
}

void AboutController::configureCell(VLCellView& cell, const DDRow& row) {
  SettingsTableController::configureCell(cell, row);
  // Set after the base class has configured the cell, so that the chevron is what remains; every
  // row here leads to another screen.
  cell.setMark(RowMark::Chevron);
}

void AboutController::showPrivacyPolicy() {
  const platform::Value terms = platform::readPropertyList(account::CCBundle(u"privacyTerms.plist"_s));
  // The two parts are joined as they are, with no separator added, so a slash between them has to
  // come from one of them. The path is picked by language, and the base follows the environment in
  // use at the time of the tap.
  const QUrl url(account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath +
                 account::CCLocalizedObject(terms[u"privacy"_s]).toText());
  present(std::make_shared<VLWebViewController>(url, localized(u"Privacy Policy"_s), true));
}

}  // namespace velora::screens

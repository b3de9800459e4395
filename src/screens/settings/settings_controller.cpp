/*
 * Builds the Settings list from the stored settings and the session, and rebuilds it whenever
 * either may have changed. Session, login and avatar callbacks, resets and each appearance all run
 * setupCells, which makes new sections from small row builders. Rows with a special look carry a
 * Look as their object, by which the height, the cell and the icon are chosen. Signing in and out
 * also goes through signInEffects_, which is applied on login and undone on logout.
 */
#include "screens/settings/settings_controller.h"

#include "model/format/application_text.h"
#include "model/format/setting_names.h"
#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/not_connected_alert.h"
#include "screens/common/pickers/profile_pickers.h"
#include "screens/settings/about/about_controller.h"
#include "screens/settings/choices/orientation_setting_controller.h"
#include "screens/settings/member/member_card.h"
#include "screens/settings/member/profile_controller.h"
#include "screens/settings/music/boostsongs_controller.h"
#include "screens/settings/profile_settings_controller.h"
#include "screens/settings/resets.h"
#include "screens/settings/voice/feedback_interval_controllers.h"
#include "screens/settings/voice/feedback_options_controller.h"
#include "screens/share/share_settings_controller.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "ui/dialogs/action_sheet.h"
#include "voice/localized_asset_manager.h"

namespace velora::screens {
namespace {

using platform::localized;
using platform::stringWithFormat;
using platform::UserDefaults;
using voice::LocalizedAssetManager;

/// The rows that have a look of their own.
enum class Look { Account, Download, Reset };

// The look travels in the row's object, so hasLook can recognise the row without comparing
// translated titles.
DDRow actionRow(Look look, const QString& title, std::function<void()> action) {
  DDRow row = DDRow::withSelector(title, std::move(action));
  row.object = look;
  return row;
}

bool hasLook(const DDRow& row, Look look) {
  // objectAs gives null for a row that carries no Look, so it is tested before it is read.
  return row.objectAs<Look>() && *row.objectAs<Look>() == look;
}

bool loggedIn() {
  return sync::VLSession::session().loggedIn();
}

QStringList accountLines() {
  const UserDefaults& defaults = UserDefaults::standard();
  // On needs a device that accepts alerts and at least one of the two Tag settings. Invites on and
  // comments off gives On; if the device refuses alerts, the line says Off whatever the settings.
  const bool pushes = remote::acceptsAlertNotifications() &&
                      (defaults.boolean(model::kUDTagInvitesPush) || defaults.boolean(model::kUDTagCommentsPush));
  return {stringWithFormat(localized(u"Auto-Sync: %@"_s), model::stringForOnOff(model::shouldAutoSync())),
          stringWithFormat(localized(u"Push Notifications: %@"_s), model::stringForOnOff(pushes))};
}

DDRows runRows() {
  return {DDRow::withValue(model::kUDCalibration, ScreenClass::of<ProfileSettingsController>()),
          DDRow::withValue(model::kUDDistanceUnits, ScreenClass::of<DistanceController>()),
          DDRow::withValue(model::kUDOrientation, ScreenClass::of<OrientationSettingController>()),
          DDRow::withValue(model::kUDBoostsongTitle, ScreenClass::of<BoostsongsController>()),
          DDRow::withBool(localized(u"Pause on Incoming Calls"_s), model::kUDPauseForPhoneCall),
          DDRow::withBool(localized(u"Pause with Music Controls"_s), model::kUDMusicCoupling)};
}

// One row when feedback is off, three when it is on. setupCells and boolSwitchedForRow both build
// the section here, so they cannot disagree.
DDRows audioFeedbackRows() {
  DDRows rows{DDRow::withBool(localized(u"Audio Feedback"_s), model::kUDGlobalAudioFeedbackOn)};
  if (model::globalAudioFeedbackOn()) {
    rows.push_back(DDRow::withValue(model::kUDFeedbackOptions, ScreenClass::of<FeedbackOptionsController>()));
    rows.push_back(DDRow::withValue(model::kUDFeedbackInterval, ScreenClass::of<FeedbackIntervalController>()));
  }
  return rows;
}

bool shouldDisplayAssetDownloadButton() {
  const LocalizedAssetManager& assets = LocalizedAssetManager::sharedLocalizedAssetManager();
  const QString& language = platform::Localization::shared().preferredLanguage();
  // True in two cases: an update is waiting, or the preferred language has a voice pack that is
  // not on the device. A language without a pack does not bring up the button by itself.
  return assets.updateAvailable() || (assets.localizedVoiceOverAssetsSupportedForCode(language) &&
                                      !assets.localizedVoiceOverAssetsAvailableForCode(language));
}

void displayLocalizedAssetsManager() {
  LocalizedAssetManager& assets = LocalizedAssetManager::sharedLocalizedAssetManager();
  // Set before the dialog opens, and to the same language that shouldDisplayAssetDownloadButton
  // tested.
  assets.setLangCode(platform::Localization::shared().preferredLanguage());
  assets.displayLocalizationDownloadDialog();
}

}  // namespace

SettingsController::SettingsController() : SettingsTableController(localized(u"Settings"_s)) {
  // Registering in the constructor, not in viewDidLoad, means that callbacks, and setupCells with
  // them, can come before the view has loaded.
  sync::VLSession::sessionWithDelegate(*this);
  tag::AvatarDownloader::getInstance().addDelegate(*this);
}

void SettingsController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  navigationBar().setRightItem(ui::BarItem{.title = localized(u"About"_s),
                                           .action = [this] { present(std::make_shared<AboutController>()); },
                                           .role = ui::BarItem::Role::Done});
}

void SettingsController::viewDidAppear(bool /*animated*/) {
  analytics::trackPageName(u"settings"_s);
}

void SettingsController::setupCells() {
  std::vector<DDSection> all{
      {.rows = {actionRow(Look::Account, localized(u"Sign into Velora"_s), [this] { loginRowAction(); })}},
      {.rows = {DDRow::withValue(localized(u"Share Settings"_s), ScreenClass::of<ShareSettingsController>())}},
      {.rows = runRows()},
      {localized(u"Auto Voice Feedback"_s), audioFeedbackRows()},
  };
  if (shouldDisplayAssetDownloadButton()) {
    // Goes in ahead of Reset, so Reset is section 4 without this button and 5 with it. Code that
    // needs a section should look it up rather than count on a number.
    all.push_back(
        {.rows = {actionRow(Look::Download, localized(u"Download Voice Over Pack"_s), displayLocalizedAssetsManager)}});
  }
  all.push_back({localized(u"Reset"_s), resetRows()});
  setSections(std::move(all));
}

DDRows SettingsController::resetRows() {
  const auto resetRow = [this](const QString& title, const QString& question, void (*reset)()) {
    // Captures by value because the action runs long after this call, when the strings that
    // `title` and `question` refer to are gone.
    return actionRow(Look::Reset, title, [=, this] { confirmReset(question, title, reset); });
  };
  return {resetRow(localized(u"Reset Calibration"_s),
                   localized(u"This will reset your run calibration to the default settings"_s), resetCalibration),
          resetRow(localized(u"Reset All"_s),
                   localized(u"This will delete your run history from the app and disconnect you from "_s) +
                       model::appName(),
                   resetAll)};
}

double SettingsController::heightForRow(ui::TableView& table, ui::IndexPath path) {
  const DDRow* row = rowAtIndexPath(path);
  // The tall card is for the account row of a signed-in member. A path without a row falls through
  // to the base class.
  return row && hasLook(*row, Look::Account) && loggedIn() ? kMemberCardHeight
                                                           : SettingsTableController::heightForRow(table, path);
}

void SettingsController::configureCell(VLCellView& cell, const DDRow& row) {
  // Comes first, since the code below overrides the title, the colour and the mark that a plain
  // row gets.
  SettingsTableController::configureCell(cell, row);
  if (hasLook(row, Look::Reset)) {
    cell.titleLabel().setTextColor(ui::theme::kAccent);
  } else if (hasLook(row, Look::Account)) {
    cell.setMark(RowMark::Chevron);
    if (loggedIn()) {
      // The member card takes the place of the title and the icon, so both are cleared before it
      // is filled in. Signed out, the row keeps them.
      cell.titleLabel().setText({});
      cell.iconView().hide();
      fillMemberCard(*cell.contentView(), localized(u"Signed in as:"_s), accountLines());
    }
  }
}

ui::Image SettingsController::imageForRow(const DDRow& row) {
  if (hasLook(row, Look::Account)) {
    return ui::Image::named(u"talo_icon"_s);
  }
  return hasLook(row, Look::Download) ? ui::Image::named(u"voice_download"_s) : ui::Image();
}

void SettingsController::didSelect(const DDRow& row) {
  // The boost song screen is presented over this one instead of going through the base class, and
  // its page name is reported here.
  if (row.is(model::kUDBoostsongTitle)) {
    analytics::trackPageName(u"settings>boostsong"_s);
    present(row.drillDownClass.make());
  } else {
    SettingsTableController::didSelect(row);
  }
}

void SettingsController::boolSwitchedForRow(const DDRow& row) {
  // The other switches do not change which rows there are.
  if (row.userDefaultsKey != model::kUDGlobalAudioFeedbackOn) {
    return;
  }
  // The switched row is on the table, so the lookup finds its section. Replacing just that section
  // leaves the rest of the table alone.
  const int section = indexPathForValue(row.value)->section;
  // Reads the stored setting, so the switch must have stored its new state before this method is
  // called.
  sections()[section].rows = audioFeedbackRows();
  tableView().reloadSection(section);
}

void SettingsController::loginRowAction() {
  if (loggedIn()) {
    push(std::make_shared<ProfileController>());
  } else {
    // This controller is the login screen's delegate, so a successful login comes back through
    // loggedInWithUser.
    present(std::make_shared<CCLoginNavigationController>(this));
  }
}

void SettingsController::toggleConnect() {
  if (loggedIn()) {
    signOut_.showConfirmLogoutActionSheet();
  } else if (!remote::hasConnectivity()) {
    showNotConnectedAlert();
  }
  // Runs whichever branch was taken, also for a signed-out runner with a network, for whom nothing
  // else happens.
  setupCells();
}

void SettingsController::confirmReset(const QString& question, const QString& buttonTitle, void (*reset)()) {
  ui::showActionSheet({.title = question, .destructiveTitle = buttonTitle, .cancelTitle = localized(u"Cancel"_s)},
                      lifetime(), [this, reset](int button) {
                        // Button 0 is the destructive one; any other answer changes nothing.
                        if (button == 0) {
                          reset();
                          // A reset can sign out and put settings back, which changes the account
                          // row and the feedback rows.
                          setupCells();
                        }
                      });
}

void SettingsController::loggedInWithUser(const platform::Value& user) {
  // Applied before the rows are rebuilt, so that they show the settings as the sign-in leaves
  // them.
  signInEffects_.apply(user);
  setupCells();
}

void SettingsController::sessionDidNotLogin(sync::VLSession& /*session*/) {
  UserDefaults::standard().set(model::kUDShouldAutoSync, false);
  // loginRowAction pushes the profile screen only for a signed-in member, so after a failed login
  // it is taken off the stack. There may be no stack at all.
  if (ui::NavigationStack* stack = navigationStack(); stack && stack->find<ProfileController>()) {
    stack->popToRoot();
  }
  setupCells();
}

void SettingsController::sessionDidLogout(sync::VLSession& /*session*/) {
  // The counterpart of apply in loggedInWithUser; again the rows come last.
  signInEffects_.undo();
  setupCells();
}

}  // namespace velora::screens

/*
 * Shows which set of servers is in use and lets a tester change it. The Change button slides a
 * wheel over the host screen, and Done hands the chosen name to pickerDone(). A name that differs
 * from the current one is kept in picked_, and the switch runs at once or, with a session open, as
 * the callback of the sign-out flow. The labels are filled from the current environment both at
 * construction and after a switch.
 */
#include "screens/settings/about/environment_panel.h"

#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/account/config.h"
#include "services/facebook/facebook_connector.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/sync/session.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/core/animation.h"
#include "ui/shell/screen.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using account::CCConfig;
using platform::localized;

constexpr double kSlideSec = 0.25;
constexpr double kPickerHeight = theme::kNavigationBarHeight + ui::Wheel::kHeight;

const account::CCEnvironment& currentEnvironment() {
  return CCConfig::sharedConfig().currentEnvironment();
}

}  // namespace

EnvironmentPanel::EnvironmentPanel(ui::Screen& host)
    : host_(host),
      names_(CCConfig::sharedConfig().environmentNames()),
      signOut_(host, [this] { switchToPickedEnvironment(); }) {
  setBackgroundColor(theme::kSurface);
  ecnLabel_ = add<ui::Label>({theme::kMargin, 6, 200, 22}, QString(), theme::mediumFont());
  gatewayLabel_ = add<ui::Label>({theme::kMargin, 28, 200, 18}, QString(), theme::font(theme::kCaptionFontSize),
                                 theme::kSecondaryText);
  // A tester tells the servers apart by the end of the address, which eliding would hide.
  gatewayLabel_->setShrinksToFit(8);
  add<ui::Button>({222, 6, 90, 40}, localized(u"Change"_s), ui::ButtonStyle::Normal, [this] { showPicker(); });
  showEnvironment();
}

// The container starts with its top at the host's bottom edge, out of sight, and slides up by its
// own height.
void EnvironmentPanel::showPicker() {
  const double bottom = host_.view().bounds().bottom();
  ui::View* container = host_.view().add({0, bottom, theme::kScreenWidth, kPickerHeight});
  container->setBackgroundColor(theme::kSurface);
  auto* wheel = container->add<ui::Wheel>({0, theme::kNavigationBarHeight, theme::kScreenWidth, ui::Wheel::kHeight});
  wheel->setObjectName(u"picker"_s);
  // The wheel asks its delegate for rows and titles, so the delegate is set before a row is
  // selected.
  wheel->setDelegate(this);
  // Starting on the environment in use means that Done without a turn of the wheel changes
  // nothing.
  wheel->selectRow(static_cast<int>(names_.indexOf(currentEnvironment().name)), 0);
  // The picker lies over the screen, so Escape closes it before it leaves the screen.
  container->add<ui::NavigationBar>({0, 0, theme::kScreenWidth, theme::kNavigationBarHeight})
      ->setRightItem(ui::BarItem::done([=, this] {
                       pickerDone(*container, names_.value(wheel->selectedRow(0)));
                     }).answeringEscape());
  ui::animate(*container, kSlideSec, [&] { container->setOrigin({0, bottom - kPickerHeight}); });
}

void EnvironmentPanel::pickerDone(ui::View& container, const QString& name) {
  // The container is discarded when the slide ends, since it has to exist while it moves.
  ui::animate(
      container, kSlideSec, [&] { container.setOrigin(host_.view().bounds().bottomLeft()); },
      [&container] { container.discard(); });
  if (name == currentEnvironment().name) {
    return;
  }
  // The sign-out callback takes no arguments, so the name waits in this member.
  picked_ = name;
  // One server's tokens must never reach another, so the session ends first.
  if (sync::VLSession::session().loggedIn()) {
    signOut_.begin();
  } else {
    switchToPickedEnvironment();
  }
}

// The order matters. Facebook is logged out while its old app id is still set, and the environment
// is loaded before the profile, the new app id and the labels are taken from it.
void EnvironmentPanel::switchToPickedEnvironment() {
  facebook::FacebookConnector::sharedInstance().logout();
  platform::UserDefaults::standard().set(model::kUDEcnEnv, picked_);
  platform::UserDefaults::standard().synchronize();
  CCConfig::sharedConfig().loadEnvironment(picked_);
  account::CCProfile profile = account::CCProfile::forCurrentEnvironment(sync::VLSession::session());
  // CCGetProfile() still gives the old profile here, so its bar colour must be copied before
  // CCSetProfile() replaces it.
  profile.navBarColor = account::CCGetProfile().navBarColor;
  account::CCSetProfile(profile);
  social_login::CCSharedSocialLoginWrapper().setFacebookAppId(currentEnvironment().fbAppId);
  showEnvironment();
}

void EnvironmentPanel::showEnvironment() {
  ecnLabel_->setText(currentEnvironment().name);
  gatewayLabel_->setText(currentEnvironment().mspBasepath);
}

}  // namespace velora::screens

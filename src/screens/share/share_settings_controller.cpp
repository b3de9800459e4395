/*
 * Shows a section for each network and one for the pace option, and carries out the connecting,
 * disconnecting and auto-share changes made there. The rows are a snapshot of the authorisation
 * and the stored settings, so the paths that change these end by calling setupCells() again. A
 * network's auto-share setting is switched off before its sign-in starts and back on only after
 * success, so an abandoned sign-in leaves it off. For Facebook a sign-in is followed by a profile
 * request, which supplies the name in the section title and the picture.
 */
#include "screens/share/share_settings_controller.h"

#include "model/settings/settings.h"
#include "platform/device/life_cycle.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/not_connected_alert.h"
#include "screens/common/widgets/vl_activity_view.h"
#include "services/analytics/page_tracking.h"
#include "services/facebook/facebook_connector.h"
#include "services/remote/device_abilities.h"
#include "services/remote/facebook_avatar.h"
#include "services/twitter/twitter_engine.h"
#include "ui/dialogs/action_sheet.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

using analytics::trackPageName;
using facebook::FacebookConnector;
using platform::localized;
using platform::stringWithFormat;
using platform::Value;
using twitter::TwitterEngine;

// An index into the list built by setupCells(), where Facebook is 0, Twitter 1 and the pace option
// 2. Reordering the sections there means changing this too, or the footnote lands under the wrong
// one.
constexpr int kTwitterSection = 1;
constexpr double kFooterHeight = 50;

bool isFacebookAuthorized() {
  return FacebookConnector::sharedInstance().isSessionValid();
}

bool isTwitterAuthorized() {
  return TwitterEngine::sharedEngine().isAuthorized();
}

bool checkConnectivity() {
  if (!remote::hasConnectivity()) {
    showNotConnectedAlert();
    return false;
  }
  return true;
}

/// Both networks have rows of the same titles, which their section's header tells apart on the screen; a screen
/// reader that meets a row alone hears whose it is.
DDRows networkRows(const QString& network, bool connected, const QString& iconName, const QString& autoShareKey,
                   std::function<void()> toggle) {
  // The title names what a tap will do, not the present state: a connected network offers
  // "Disconnect".
  DDRow connection = DDRow::withSelector(localized(connected ? u"Disconnect"_s : u"Connect"_s), std::move(toggle));
  connection.object = ui::Image::named(iconName);
  connection.spokenTitle =
      stringWithFormat(localized(connected ? u"Disconnect from %@"_s : u"Connect to %@"_s), network);
  DDRow autoShare = DDRow::withBool(localized(u"Auto-Share"_s), autoShareKey);
  autoShare.spokenTitle = stringWithFormat(localized(u"Auto-Share on %@"_s), network);
  return {connection, autoShare};
}

QString facebookTitle() {
  const QString name = model::facebookProfileName();
  // The session can be valid before the profile has arrived, so the name is left out until there
  // is one.
  return isFacebookAuthorized() && !name.isEmpty() ? stringWithFormat(localized(u"Share on Facebook as: %@"_s), name)
                                                   : localized(u"Share on Facebook"_s);
}

QString twitterTitle() {
  const QString name = platform::UserDefaults::standard().value(twitter::kTwitterUsername).toText();
  return isTwitterAuthorized() ? stringWithFormat(localized(u"Share on Twitter as: %@"_s), name)
                               : localized(u"Share on Twitter"_s);
}

// Keeps a missing name apart from an empty one: an empty text still counts as present.
std::optional<QString> textIfPresent(const Value& value) {
  return value.isText() ? std::optional(value.toText()) : std::nullopt;
}

}  // namespace

ShareSettingsController::ShareSettingsController() : SettingsTableController(localized(u"Share Settings"_s)) {}

QString ShareSettingsController::userDefaultsKey() const {
  return model::kUDCalibration;
}

void ShareSettingsController::viewDidLoad() {
  SettingsTableController::viewDidLoad();
  // A session without a stored name means that no profile has been saved for it yet, so it is
  // requested again.
  if (isFacebookAuthorized() && model::facebookProfileName().isEmpty()) {
    requestUserProfile();
  }
  trackPageName(u"settings>share"_s);
  // Authorisation is read afresh in setupCells(), so a change made while the app was in the
  // background shows on return.
  observations_.add(platform::kApplicationDidBecomeActive, [this] { setupCells(); });
}

void ShareSettingsController::setupCells() {
  // Has to come before the sections are built, so that the Auto-Share row finds the setting
  // already off when Twitter is not connected.
  if (!isTwitterAuthorized()) {
    model::setTwitterAutoShare(false);
  }
  setSections({
      {facebookTitle(), networkRows(localized(u"Facebook"_s), isFacebookAuthorized(), u"fb_icon.png"_s,
                                    model::kUDFacebookAutoShare, [this] { toggleFacebook(); })},
      {twitterTitle(), networkRows(localized(u"Twitter"_s), isTwitterAuthorized(), u"twitter_icon.png"_s,
                                   model::kUDTwitterAutoShare, [this] { toggleTwitter(); })},
      {.rows = {DDRow::withBool(localized(u"Include Pace"_s), model::kUDPaceShare)}},
  });
}

ui::Image ShareSettingsController::imageForRow(const DDRow& row) {
  // Only the connection rows carry an image as their object; the others get an empty one.
  const auto* icon = row.objectAs<ui::Image>();
  return icon ? *icon : ui::Image();
}

std::unique_ptr<ui::View> ShareSettingsController::viewForFooter(ui::TableView& /*table*/, int section) {
  if (section != kTwitterSection) {
    return nullptr;
  }
  return std::unique_ptr<ui::View>(makeFootnote(
      localized(u"Disconnecting from these services will not affect your login status."_s), kFooterHeight));
}

std::optional<double> ShareSettingsController::heightForFooter(ui::TableView& /*table*/, int section) {
  return section == kTwitterSection ? kFooterHeight : 0;
}

// By the time this runs the switch has stored its new value, so the setting read below is what the
// runner has just chosen. Switches other than the two for auto-share, such as the pace option,
// need nothing more and leave at once.
void ShareSettingsController::boolSwitchedForRow(const DDRow& row) {
  const bool isFacebook = row.userDefaultsKey == model::kUDFacebookAutoShare;
  if (!isFacebook && row.userDefaultsKey != model::kUDTwitterAutoShare) {
    return;
  }
  const QString page = isFacebook ? u"settings>facebook>autoshare>"_s : u"settings>twitter>autoshare>"_s;
  if (!platform::UserDefaults::standard().boolean(row.userDefaultsKey)) {
    trackPageName(page + u"off"_s);
    return;
  }
  if (!checkConnectivity()) {
    // The stored value is already on, so without a connection it has to be taken back.
    setBool(row.userDefaultsKey, false);
    return;
  }
  // Switching on auto-share for a network that is not connected starts the sign-in and passes
  // true, so that the setting is restored once that succeeds. The page is tracked below without
  // waiting for the result.
  if (isFacebook && !isFacebookAuthorized()) {
    connectToFacebook(true);
  } else if (!isFacebook && !isTwitterAuthorized()) {
    connectToTwitter(true);
  }
  trackPageName(page + u"on"_s);
}

void ShareSettingsController::confirmDisconnect(const QString& question, const QString& buttonTitle,
                                                std::function<void()> disconnect) {
  ui::showActionSheet({.title = question, .destructiveTitle = buttonTitle, .cancelTitle = localized(u"Cancel"_s)},
                      lifetime(), [disconnect = std::move(disconnect)](int button) {
                        // Button 0 is the destructive one; any other answer leaves the connection
                        // as it is.
                        if (button == 0) {
                          disconnect();
                        }
                      });
}

void ShareSettingsController::toggleFacebook() {
  if (isFacebookAuthorized()) {
    confirmDisconnect(localized(u"This will log you off Facebook"_s), localized(u"Disconnect Facebook"_s), [this] {
      disconnectFromFacebook();
      trackPageName(u"settings>facebook>signout"_s);
    });
  } else if (checkConnectivity()) {
    connectToFacebook(false);
    trackPageName(u"settings>facebook>signin"_s);
  }
}

void ShareSettingsController::connectToFacebook(bool thenAutoShare) {
  // With thenAutoShare true the setting goes off here and on again in didSignIn. If the sign-in
  // fails, only the rows are rebuilt, and they show it off.
  model::setFacebookAutoShare(false);
  const auto didSignIn = [this, thenAutoShare] {
    model::setFacebookAutoShare(thenAutoShare);
    setupCells();
    requestUserProfile();
  };
  FacebookConnector::sharedInstance().signinAndDo(lifetime().guard(didSignIn),
                                                  lifetime().guard([this] { setupCells(); }));
}

void ShareSettingsController::disconnectFromFacebook() {
  model::clearFacebookUserDefaults();
  FacebookConnector::sharedInstance().logout();
  // Comes last, because the titles and rows read the session that has just been ended.
  setupCells();
}

void ShareSettingsController::requestUserProfile() {
  // Only one activity view is remembered, so an earlier one is removed before its pointer is
  // replaced; otherwise it would stay on the screen.
  removeActivityView();
  vlActivityView_ = view().add<VLActivityView>({});
  FacebookConnector::sharedInstance()
      .getUserProfile()
      ->onSuccess(lifetime().guard([this](const Value& profile) {
        removeActivityView();
        userProfileReceived(profile);
      }))
      .onFailure(lifetime().guard([this](const auto& /*error*/) {
        removeActivityView();
        setupCells();
      }));
}

void ShareSettingsController::userProfileReceived(const Value& profile) {
  if (!profile.isDictionary()) {
    return;
  }
  const auto firstName = textIfPresent(profile[u"first_name"_s]);
  const auto lastName = textIfPresent(profile[u"last_name"_s]);
  // One of the two names is enough to go on. A profile with neither is treated as unusable, and
  // the runner is disconnected instead of being shown as signed in.
  if (!firstName && !lastName) {
    disconnectFromFacebook();
    return;
  }
  model::setFacebookProfileName(firstName, lastName);
  // The id is optional here: without one the name is still saved, while the stored id and the
  // picture stay as they were.
  if (const QString id = profile[u"id"_s].toText(); !id.isEmpty()) {
    model::setFacebookId(id);
    remote::setFacebookProfileAvatarWithURL(facebook::profilePictureAddress(id));
  }
  setupCells();
}

void ShareSettingsController::removeActivityView() {
  // The QPointer turns null by itself if the view is destroyed elsewhere, and clearing it makes a
  // repeated call harmless.
  if (vlActivityView_) {
    vlActivityView_->discard();
    vlActivityView_.clear();
  }
}

void ShareSettingsController::toggleTwitter() {
  if (isTwitterAuthorized()) {
    confirmDisconnect(localized(u"This will log you off Twitter"_s), localized(u"Disconnect Twitter"_s), [this] {
      model::setTwitterAutoShare(false);
      TwitterEngine::sharedEngine().disconnect();
      setupCells();
      trackPageName(u"settings>twitter>signout"_s);
    });
  } else if (checkConnectivity()) {
    connectToTwitter(false);
    trackPageName(u"settings>twitter>signin"_s);
  }
}

void ShareSettingsController::connectToTwitter(bool thenAutoShare) {
  model::setTwitterAutoShare(false);
  // The engine needs a screen to present its own login over, so this is set before connecting.
  TwitterEngine::sharedEngine().setViewController(this);
  TwitterEngine::sharedEngine().connectAndDo(lifetime().guard([this, thenAutoShare](bool connected) {
    // Both must hold: a plain connect (true, false) leaves auto-share off, and so does a failed
    // one started from the switch (false, true).
    model::setTwitterAutoShare(connected && thenAutoShare);
    if (!connected && TwitterEngine::hasTwitterFramework()) {
      ui::showAlert({localized(u"No Twitter Account"_s),
                     localized(u"You must add a twitter account from your device's settings application."_s),
                     localized(u"OK"_s)});
    }
    setupCells();
  }));
}

}  // namespace velora::screens

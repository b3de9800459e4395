/*
 * Shows the switch for sharing a run's map, and takes the steps needed before it may stay on.
 * Turning it on checks the account, then records the preference with the service, then makes sure
 * the run is synced; each step starts the next from its callback. These checks end in settle,
 * which shows and stores the result. While a request or sync runs, a spinner replaces the switch
 * and onBusyChange tells the screen.
 */
#include "screens/share/composer/share_map_view.h"

#include "model/settings/settings.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/routes.h"
#include "screens/share/composer/post_rules.h"
#include "services/sync/audit_request.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/sync_notifications.h"
#include "ui/controls/label.h"
#include "ui/controls/spinner.h"
#include "ui/controls/switch.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

namespace theme = ui::theme;
using platform::localized;
using platform::UserDefaults;
using sync::RunSynchronizer;

constexpr QRectF kLabelFrame{12, 4, 190, 44};
constexpr QPointF kSwitchRightCenter{284, 26};
constexpr QRectF kOptTextFrame{12, 46, 272, 34};

void saveMapSharingBool(bool on) {
  UserDefaults::standard().set(model::kUDFacebookMapSharingOn, on);
  UserDefaults::standard().synchronize();
}

}  // namespace

// Keeps a reference to the host, which must outlive this view, and needs a run that is not null.
ShareMapView::ShareMapView(ui::Screen& host, model::Ref<model::Workout> workout)
    : host_(host), workout_(std::move(workout)) {
  setBackgroundColor(theme::kSurface);
  setCornerRadius(theme::kCornerRadius);
  const QString title = localized(u"Share Map"_s);
  auto* label = add<ui::Label>(kLabelFrame, title, theme::mediumFont());
  label->setObjectName(u"shareMapLabel"_s);
  // The switch bears the same name, and a reader would say it twice.
  label->setHiddenFromReader(true);

  mapSwitch_ = add<ui::Switch>({}, false, [this](bool on) { mapSwitchToggled(on); });
  mapSwitch_->setObjectName(u"mapSwitch"_s);
  mapSwitch_->setAccessibleName(title);
  mapSwitch_->sizeToFit();
  // Placed by its right edge, since its width is known only after sizeToFit: a switch 50 wide is
  // centred at 284 - 25 = 259.
  mapSwitch_->setCenter(kSwitchRightCenter - QPointF(mapSwitch_->frame().width() / 2, 0));
  switchActivityIndicator_ = new ui::Spinner(ui::SpinnerStyle::Gray);
  addSubview(switchActivityIndicator_);
  switchActivityIndicator_->setCenter(mapSwitch_->center());

  optTextLabel_ = add<ui::Label>(kOptTextFrame, QString(), theme::font(theme::kCaptionFontSize), theme::kSecondaryText);
  optTextLabel_->setObjectName(u"optTextLabel"_s);
  optTextLabel_->setNumberOfLines(0);
}

ShareMapView::~ShareMapView() {
  // It has no button to close it by.
  if (syncAlertView_) {
    syncAlertView_->dismiss();
  }
}

bool ShareMapView::isOn() const {
  return mapSwitch_->isOn();
}

// Only shows the choice. The checks are a separate call, so that the screen can wait until it has
// appeared.
void ShareMapView::showStoredChoice() {
  const bool on = UserDefaults::standard().boolean(model::kUDFacebookMapSharingOn);
  mapSwitch_->setOn(on);
  showState(on);
}

void ShareMapView::showSharingFailedAlert() {
  ui::showAlert({{}, localized(u"Something went wrong when sharing the map, please try again."_s), localized(u"OK"_s)});
}

// Turning the map off is stored at once, but turning it on is stored only by settle, when the
// checks have ended.
void ShareMapView::mapSwitchToggled(bool on) {
  mapSwitchChanged_ = true;
  showState(on);
  if (on) {
    checkMapOnRequirements();
    return;
  }
  saveMapSharingBool(false);
  // Without an account the audit could only fail, and that would turn the map back on.
  if (sync::VLSession::session().loggedIn()) {
    auditPreference(false);
  }
}

void ShareMapView::checkMapOnRequirements() {
  if (!isOn()) {
    return;
  }
  // A choice restored from storage needs only the run to be synced. Once the runner has used the
  // switch, the account and the preference are checked as well.
  if (mapSwitchChanged_) {
    checkAccount();
  } else {
    verifyRunSync();
  }
}

void ShareMapView::checkAccount() {
  if (sync::VLSession::session().loggedIn()) {
    auditPreference(true);
    return;
  }
  const ui::Alert offer{.message = localized(u"You need to be logged into Talo. Log in now?"_s),
                        .cancelTitle = localized(u"Cancel"_s),
                        .otherTitles = {localized(u"OK"_s)}};
  // Button 0 is Cancel and turns the switch back off. The lifetime is passed along because the
  // view may go before the alert is answered.
  ui::showAlert(offer, lifetime(), [this](int button) {
    if (button == 0) {
      settle(false);
    } else {
      host_.present(std::make_shared<CCLoginNavigationController>(this));
    }
  });
}

void ShareMapView::loggedInWithUser(const platform::Value& user) {
  setBusy(true);
  // Comes before the test below, since this sign-in is what can start the pull.
  Routes::shared().settingsController().loggedInWithUser(user);
  // The sign-in pulls the user's runs, and the upload is not to cross that.
  if (!RunSynchronizer::sharedSynchronizer().serverSyncInProgress()) {
    auditPreference(true);
    return;
  }
  // A failed pull is as good as a finished one here, as only its end matters. The observers are
  // removed first, so that a later pull does not start another audit.
  const auto pullDidEnd = [this] {
    observations_.removeAll();
    auditPreference(true);
  };
  observations_.add(sync::kVLNotificationServerSyncDidComplete, pullDidEnd);
  observations_.add(sync::kVLNotificationServerSyncDidFail, pullDidEnd);
}

// Success leads on to the sync check when turning on, or settles when turning off. Failure puts
// the switch back: a failed audit for on settles to off, and the other way round.
void ShareMapView::auditPreference(bool on) {
  setBusy(true);
  audit_ = std::make_unique<sync::APIAuditRequest>(on, socialInfo());
  audit_->auditRequestDidComplete = [this, on] {
    if (on) {
      verifyRunSync();
    } else {
      settle(false);
    }
  };
  audit_->didFailWithError = [this, on](const account::ServiceError& /*error*/) {
    settle(!on);
    showSharingFailedAlert();
  };
  audit_->start();
}

void ShareMapView::verifyRunSync() {
  if (workout_->synced()) {
    settle(true);
    return;
  }
  setBusy(true);
  // The observers are added before the sync is requested, so that its start cannot be missed.
  observations_.add(sync::kVLNotificationSyncStarted, [this] { showSyncAlert(); });
  observations_.add(sync::kVLNotificationSyncDidComplete, [this] { syncDidEnd(true); });
  observations_.add(sync::kVLNotificationSyncDidFail, [this] { syncDidEnd(false); });
  RunSynchronizer::sharedSynchronizer().syncWorkout(workout_);
}

void ShareMapView::showSyncAlert() {
  // A second start notice replaces the alert, as otherwise the first would stay up with no button
  // to close it.
  if (syncAlertView_) {
    syncAlertView_->dismiss();
  }
  auto* spinner = new ui::Spinner(ui::SpinnerStyle::LargeWhite);
  spinner->startAnimating();
  syncAlertView_ = ui::showAlert({.title = localized(u"Synchronizing Run\nPlease Wait..."_s), .accessory = spinner});
}

// A failed sync also turns the stored choice off, so the next showing starts with the map off.
void ShareMapView::syncDidEnd(bool succeeded) {
  observations_.removeAll();
  if (syncAlertView_) {
    syncAlertView_->dismiss();
  }
  settle(succeeded);
  if (!succeeded) {
    ui::showAlert({localized(u"Error"_s), localized(u"Try again"_s), localized(u"OK"_s)});
  }
}

void ShareMapView::settle(bool on) {
  setBusy(false);
  mapSwitch_->setOn(on, true);
  showState(on);
  saveMapSharingBool(on);
}

// Calls onStateChange unchecked, so the owner must set it before the first showStoredChoice.
void ShareMapView::showState(bool on) {
  optTextLabel_->setText(localized(on ? u"I have opted to share a map of my route and location on Facebook."_s
                                      : u"I have opted not to share a map of my route and location on Facebook."_s));
  onStateChange(on);
}

void ShareMapView::setBusy(bool busy) {
  mapSwitch_->setVisible(!busy);
  switchActivityIndicator_->setAnimating(busy);
  onBusyChange(busy);
}

}  // namespace velora::screens

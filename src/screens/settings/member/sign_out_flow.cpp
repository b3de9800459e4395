/*
 * Leads the member from a confirmation to the actual sign-out, with an optional upload in between.
 * If runs are waiting, a second sheet offers to sync them or to log out regardless. An upload
 * reports back through two notifications that are observed only while it is under way; success
 * ends in `logout`, and anything else leaves the member signed in with a chance to retry.
 */
#include "screens/settings/member/sign_out_flow.h"

#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/account/sync_panel_view.h"
#include "screens/common/not_connected_alert.h"
#include "screens/routes.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_synchronizer.h"
#include "ui/dialogs/action_sheet.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {

using platform::localized;
using sync::RunSynchronizer;

SignOutFlow::SignOutFlow(ui::Screen& host, std::function<void()> didSignOut)
    : host_(host), didSignOut_(std::move(didSignOut)) {}

void SignOutFlow::showConfirmLogoutActionSheet() {
  ui::showActionSheet({.title = localized(u"This will log you off Velora"_s),
                       .destructiveTitle = localized(u"Disconnect Velora"_s),
                       .cancelTitle = localized(u"Cancel"_s)},
                      lifetime_, [this](int button) {
                        // Button 0 is the destructive one; any other answer leaves the member
                        // signed in.
                        if (button == 0) {
                          begin();
                        }
                      });
}

void SignOutFlow::begin() {
  if (RunSynchronizer::sharedSynchronizer().hasRunsToSync()) {
    showSyncOrLogoutActionSheet();
  } else {
    logout();
  }
}

void SignOutFlow::showSyncOrLogoutActionSheet() {
  // These follow the order of `otherTitles` below, so the two must be changed together. An answer
  // that is neither ends the flow without signing out.
  constexpr int kSync = 0;
  constexpr int kLogOut = 1;
  const QString warning = localized(
      u"You currently have runs that are not synced to Velora. Sync them now so you don't lose them when logging out."_s);
  ui::showActionSheet({.title = warning, .otherTitles = {localized(u"Sync"_s), localized(u"Log Out"_s)}}, lifetime_,
                      [this](int button) {
                        if (button == kSync) {
                          syncRuns();
                        } else if (button == kLogOut) {
                          logout();
                        }
                      });
}

// Serves the first attempt and the panel's retry button alike. Without a connection it stops
// before touching the panel or the observers.
void SignOutFlow::syncRuns() {
  if (!remote::hasConnectivity()) {
    showNotConnectedAlert();
    return;
  }
  // The pointer turns null when the panel is deleted, so a retry reuses a living panel and
  // otherwise a new one is added.
  if (!syncPanel_) {
    syncPanel_ = SyncPanelView::addToBottomOf(host_.view());
    syncPanel_->retrySyncPressed = [this] { syncRuns(); };
  }
  // Observing starts before the upload does, so an end that is announced at once is not missed.
  syncObservations_.add(sync::kVLNotificationSyncDidComplete, [this] { syncDidEnd(true); });
  syncObservations_.add(sync::kVLNotificationSyncDidFail, [this] { syncDidEnd(false); });
  RunSynchronizer::sharedSynchronizer().syncRuns();
  syncPanel_->showSyncing();
}

void SignOutFlow::syncDidEnd(bool succeeded) {
  // An upload that somebody else starts later must not sign the member out.
  syncObservations_.removeAll();
  // A completed upload is not enough: if runs are still waiting, for example one added meanwhile,
  // signing out would lose them, so the panel offers another try.
  if (succeeded && !RunSynchronizer::sharedSynchronizer().hasRunsToSync()) {
    logout();
  } else {
    syncPanel_->showTryAgain();
  }
}

void SignOutFlow::logout() {
  // The log-out button gets here without passing through `syncDidEnd`, so the observers are
  // dropped here too.
  syncObservations_.removeAll();
  if (syncPanel_) {
    syncPanel_->hidePanel();
  }
  sync::VLSession::session().logout();
  analytics::trackPageName(u"settings>connect_velora>signout"_s);
  platform::UserDefaults::standard().set(model::kUDShouldAutoSync, false);
  Routes& routes = Routes::shared();
  routes.clearHomeStack();
  routes.clearHistoryStack();
  routes.updateBadges();
  // Must stay last: the callback may close the host screen, which owns this flow.
  didSignOut_();
}

}  // namespace velora::screens

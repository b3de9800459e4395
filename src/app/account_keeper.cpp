/*
 * Carries out what signing in and out entails: registering for push, sending the device token and
 * push settings, pulling the runs, and clearing local data again. The session calls in as to its
 * delegate, and the push service through a handler set for the object's lifetime. Flags in the
 * user defaults carry state from one callback to the next, such as whether the push settings have
 * been sent.
 */
#include "app/account_keeper.h"

#include "app/documents.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/device/push_notifications.h"
#include "screens/routes.h"
#include "screens/settings/member/push_notification_settings_controller.h"
#include "services/account/profile.h"
#include "services/analytics/page_tracking.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/sync/run_synchronizer.h"
#include "services/sync/sync_notifications.h"

namespace velora::app {

using model::Workout;
using platform::PushNotifications;
using platform::UserDefaults;

AccountKeeper::AccountKeeper() {
  sync::VLSession::sessionWithDelegate(*this);
  PushNotifications::shared().onDeviceToken = [this](const QByteArray& token) { didRegisterWithDeviceToken(token); };
}

AccountKeeper::~AccountKeeper() {
  // The handler holds a bare pointer to this object, so it must not outlive it.
  PushNotifications::shared().onDeviceToken = nullptr;
}

void AccountKeeper::registerForPush() {
  using namespace platform::push_type;
  PushNotifications::shared().registerForTypes(kBadge | kSound | kAlert);
}

void AccountKeeper::sendPushSettings() {
  // A new request replaces the one held before. The sent flag is set only on success, so after a
  // failure the next device token tries again.
  updateRequest_.emplace(screens::PushNotificationSettingsController::pushPreferenceDictionary());
  updateRequest_->onSuccess = [] { UserDefaults::standard().set(model::kUDPushPrefSent, true); };
  updateRequest_->start();
}

void AccountKeeper::syncRunsFromServer() {
  for (const auto name : {sync::kVLNotificationServerSyncDidComplete, sync::kVLNotificationServerSyncDidFail}) {
    pullObservations_.add(name, [this] { finishedSyncingRuns(); });
  }
  // Counted before the pull starts, for finishedSyncingRuns to compare with: 12 runs before and
  // none after lead to a second pull, 0 before does not.
  preSyncWorkoutCount_ = Workout::count();
  sync::RunSynchronizer::sharedSynchronizer().syncRunsFromServer();
}

void AccountKeeper::pullForRunsBroughtBack() {
  if (!Workout::runsAwaitingServiceList().empty()) {
    syncRunsFromServer();
  }
}

void AccountKeeper::logoutKeepingUnsyncedRuns() {
  // sessionDidLogout reads this flag, so it counts only if the delegate is called before logout()
  // returns.
  keepsUnsyncedRuns_ = true;
  sync::VLSession::session().logout();
  keepsUnsyncedRuns_ = false;
}

void AccountKeeper::sessionDidLogin(sync::VLSession& session) {
  registerForPush();
  UserDefaults::standard().set(model::kUDShouldAutoSync, true);
  UserDefaults::standard().set(model::kUDMilestoneDistanceUpdated, false);
  syncRunsFromServer();
  analytics::setTrackedUser(true, session.veloraId());
}

void AccountKeeper::sessionDidResume(sync::VLSession& session) {
  // What a start does for a runner who is signed in.
  registerForPush();
  pullForRunsBroughtBack();
  analytics::setTrackedUser(true, session.veloraId());
}

void AccountKeeper::sessionDidNotLogin(sync::VLSession& /*session*/) {
  analytics::setTrackedUser(false, {});
  // Or the next member would get the social networks of this one.
  social_login::CCSharedSocialLoginWrapper().logout();
}

void AccountKeeper::sessionWillLogout(sync::VLSession& /*session*/) {
  if (const platform::Value token = UserDefaults::standard().value(model::kUDDeviceToken); token.isData()) {
    deleteTokenRequest_.emplace(token.toData()).start();
  }
}

void AccountKeeper::sessionDidLogout(sync::VLSession& session) {
  sessionDidNotLogin(session);
  // Must come before the runs are removed. Otherwise a pull that ends after the sign-out would
  // find no runs where there were some, and start another.
  pullObservations_.removeAll();
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(model::kUDfinishedGamesSinceDate, platform::Date::since1970(0));
  // With this cleared, the next device token sends the push settings again.
  defaults.set(model::kUDPushPrefSent, false);
  defaults.set(model::KUDServerAveragePace, 0.0);
  defaults.set(model::kUDUserShownDeletionWarningAndDeletedRun, false);
  defaults.synchronize();
  if (keepsUnsyncedRuns_) {
    Workout::removeSyncedWorkouts();
  } else {
    Workout::removeAllWorkouts();
  }
  removeRunDetailsJSON();
  screens::Routes::shared().updateBadges();
}

void AccountKeeper::didRegisterWithDeviceToken(const QByteArray& token) {
  UserDefaults::standard().set(model::kUDDeviceToken, token);
  setTokenRequest_.emplace(token, account::CCProfile::localeForServer()).start();
  if (!UserDefaults::standard().boolean(model::kUDPushPrefSent)) {
    sendPushSettings();
  }
}

void AccountKeeper::finishedSyncingRuns() {
  // Both observations go, whichever of them fired, and before a new pull adds its own: removed
  // afterwards, they would leave that pull unwatched.
  pullObservations_.removeAll();
  // The second pull starts from no runs, so there is never a third.
  if (preSyncWorkoutCount_ > 0 && Workout::count() == 0) {
    syncRunsFromServer();
  }
}

}  // namespace velora::app

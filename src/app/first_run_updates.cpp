/*
 * Runs the update steps that a start may still owe, oldest first, each behind its own key in the
 * user defaults. `once` is the gate: it compares the stored mark, runs the step and then writes
 * the mark. The steps share state through the session and the defaults, and two of them also act
 * on the `AccountKeeper` passed in. A fresh installation has no marks, so it goes through them
 * too.
 */
#include "app/first_run_updates.h"

#include "app/account_keeper.h"
#include "app/documents.h"
#include "model/records/person.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "model/settings/settings_keys.h"
#include "platform/text.h"
#include "platform/work_queue.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/twitter/pin/twitter_pin_engine.h"

namespace velora::app {
namespace {

using platform::UserDefaults;
using sync::VLSession;

void once(const QString& key, const std::function<void()>& update) {
  const platform::Value done = "been here";
  UserDefaults& defaults = UserDefaults::standard();
  if (defaults.value(key) != done) {
    update();
    // Written after the update, so a step that throws stays unmarked and is tried again at a later
    // start.
    defaults.set(key, done);
    defaults.synchronize();
  }
}

void v2tov3firstRunLoginPersistence() {
  if (const auto user = model::Person::personForID(VLSession::session().upmId())) {
    user->isCurrentUser = true;
    model::Person::save();
  }
}

void v3tov31firstRunUpdate(AccountKeeper& account) {
  UserDefaults& defaults = UserDefaults::standard();
  // When both intervals are set, the distance one is kept: 300 and 1 become 0 and 1.
  if (defaults.real(model::kUDFeedbackIntervalForTime) != 0 &&
      defaults.real(model::kUDFeedbackIntervalForDistance) != 0) {
    defaults.set(model::kUDFeedbackIntervalForTime, 0.0);
  }
  if (VLSession::session().loggedIn()) {
    // Stored while the session is still logged in, ahead of the logout below.
    defaults.set(u"defaultLoginMail"_s, VLSession::session().email());
    account.logoutKeepingUnsyncedRuns();
  }
  defaults.set(u"showWhatsNew-3.1"_s, true);
}

void v31tov311firstRunUpdate() {
  if (VLSession::session().loggedIn() && twitter::TwitterPinEngine::shared().isAuthorized()) {
    social_login::CCSharedSocialLoginWrapper().getUserInfoFromServer();
  }
}

void v322firstRunUpdate() {
  platform::GlobalQueue::shared().run(migrateDocumentsToCache);
}

void genericFirstRunUpdate(AccountKeeper& account) {
  // A logged-out start still uses up this version's turn, since `once` sets the mark whatever the
  // step did.
  if (!VLSession::session().loggedIn()) {
    return;
  }
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(model::kUpgrading, true);
  account.syncRunsFromServer();
  if (defaults.value(model::kUDDeviceToken).isData()) {
    account.sendPushSettings();
  }
  model::Workout::removeDummyWorkouts();
  defaults.set(model::kUDMilestoneDistanceUpdated, false);
}

}  // namespace

void runFirstRunUpdates(AccountKeeper& account) {
  once(u"firstRun-3.0"_s, v2tov3firstRunLoginPersistence);
  once(u"firstRun-3.1"_s, [&] { v3tov31firstRunUpdate(account); });
  once(u"firstRun-3.1.1"_s, v31tov311firstRunUpdate);
  once(u"firstRun-3.2.2"_s, v322firstRunUpdate);
  once(u"version-"_s + model::currentBundleVersion(), [&] { genericFirstRunUpdate(account); });
}

}  // namespace velora::app

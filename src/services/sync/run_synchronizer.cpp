/*
 * Decides when runs and tags are uploaded and when the run list is pulled, and turns the end of
 * each into notifications. At most one upload and one pull exist at a time, and the pointer that
 * owns each also tells whether it is under way. An upload that must wait for a sign-in or for the
 * list sets a flag, which `loggedInWithUser` or `pullDidEnd` takes back before calling `syncRuns`
 * again. A change of session drops the transfers under way.
 */
#include "services/sync/run_synchronizer.h"

#include "model/records/person.h"
#include "model/records/run_database.h"
#include "model/records/workout.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "platform/user_defaults.h"
#include "services/account/config.h"
#include "services/analytics/page_tracking.h"
#include "services/remote/device_abilities.h"
#include "services/sync/run_list_request.h"
#include "services/sync/run_upload.h"
#include "services/sync/server_totals.h"

namespace velora::sync {

using account::ServiceError;
using model::Person;
using model::Workout;
using platform::localized;

namespace {

void post(platform::NotificationName name, std::any object = {}) {
  platform::NotificationCenter::defaultCenter().post(name, std::move(object));
}

ServiceError offlineError() {
  return {ServiceError::Kind::Unreachable, localized(u"You are offline."_s)};
}

ServiceError noServiceError() {
  return {ServiceError::Kind::Unreachable, platform::unsetServiceAdvice()};
}

}  // namespace

RunSynchronizer::RunSynchronizer() {
  VLSession::sessionWithDelegate(*this);
}

RunSynchronizer::~RunSynchronizer() = default;

bool RunSynchronizer::canSync() const {
  return remote::hasConnectivity() && !syncInProgress();
}

bool RunSynchronizer::hasNoService() {
  return platform::isUnsetServiceAddress(account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath);
}

bool RunSynchronizer::shouldAutoSync() const {
  return platform::UserDefaults::standard().boolean(model::kUDShouldAutoSync);
}

int RunSynchronizer::numberOfRunsToSync() const {
  return static_cast<int>(UploadQueue::unsyncedRuns().size());
}

void RunSynchronizer::notifyRunsUnsynced() {
  post(kVLNotificationRunsUnsynced);
}

void RunSynchronizer::syncRuns() {
  // The tests of `upload_` in these branches let a signed-in call made during an upload fall
  // through to `startOrJoinUpload`, even if the connection has gone by then.
  if (!upload_ && hasNoService()) {
    // Neither a sign-in nor coming online could help, and a try would only fail again.
    sayNoServiceIfOffline();
    failUploadLater(noServiceError());
  } else if (!upload_ && !remote::hasConnectivity()) {
    if (presenter_) {
      presenter_->showSyncAlert(localized(u"Error"_s),
                                localized(u"You are currently not connected to the internet. "
                                          "Please check your connection settings and try again."_s));
    }
    failUploadLater(offlineError());
  } else if (VLSession::session().loggedIn() && !upload_ && !Workout::runsAwaitingServiceList().empty()) {
    // Set before the pull is asked for. If one is already running, no second is started and the
    // upload resumes when that one ends.
    uploadAwaitsList_ = true;
    syncRunsFromServer();
  } else if (VLSession::session().loggedIn()) {
    startOrJoinUpload(true);
  } else if (!presenter_) {
    failUploadLater(ServiceError::signedOut());
  } else if (!std::exchange(uploadAwaitsLogin_, true)) {
    presenter_->presentLogin();
  }
}

void RunSynchronizer::syncWorkout(const std::shared_ptr<Workout>& workout) {
  queue_.request(workout);
  Workout::save();
  syncRuns();
}

void RunSynchronizer::offerFinishedRun(const std::shared_ptr<Workout>& workout) {
  if (canSync() && VLSession::session().loggedIn()) {
    shouldAutoSync() ? syncWorkout(workout) : notifyRunsUnsynced();
  }
}

void RunSynchronizer::uploadTagsForWorkout(const std::shared_ptr<Workout>& workout) {
  if (!workout->synced()) {
    syncWorkout(workout);
    return;
  }
  // Queued before any check, so the tags are kept even if this attempt fails at once.
  UploadQueue::addTags(*workout);
  if (!upload_ && hasNoService()) {
    failUploadLater(noServiceError());
  } else if (VLSession::session().loggedIn()) {
    // False adds no runs to the upload, but takes none away from one that already includes them.
    startOrJoinUpload(false);
  } else {
    failUploadLater(ServiceError::signedOut());
  }
}

// Offline an alert tells what stops the upload, as ever, and that is the missing service rather than the connection.
// Online the sync panels show the failure's reason.
void RunSynchronizer::sayNoServiceIfOffline() {
  if (presenter_ && !remote::hasConnectivity()) {
    presenter_->showSyncAlert({}, platform::unsetServiceAdvice());
  }
}

void RunSynchronizer::startOrJoinUpload(bool includesRuns) {
  // Read before `upload_` is filled, since afterwards a new upload and a joined one look alike.
  // The start is announced last, when the runs are already included.
  const bool isNew = !upload_;
  if (isNew) {
    lastError_.reset();
    upload_ = std::make_unique<RunUpload>(queue_, [this](std::optional<ServiceError> error) { uploadDidEnd(error); });
  }
  if (includesRuns) {
    upload_->includeRuns();
  }
  if (isNew) {
    analytics::trackPageName(u"sync>start"_s);
    post(kVLNotificationSyncStarted);
  }
}

void RunSynchronizer::uploadDidEnd(const std::optional<ServiceError>& error) {
  // Cleared before anything is posted, so that observers find no upload in progress and may begin
  // another.
  upload_.reset();
  analytics::trackPageName(error ? u"sync>fail"_s : u"sync>success"_s);
  if (!error) {
    lastError_.reset();
    requestRunInsights();
    post(kVLNotificationSyncDidComplete);
    return;
  }
  if (error->kind == ServiceError::Kind::SignedOut) {
    VLSession::session().expireSession();
  }
  failUpload(*error);
}

void RunSynchronizer::failUpload(const ServiceError& error) {
  platform::logInfo(u"The upload failed: "_s + error.description);
  // Stored before the post, so that observers who ask for `lastError` get this failure.
  lastError_ = error;
  post(kVLNotificationSyncDidFail, SyncError{error});
}

void RunSynchronizer::failUploadLater(const ServiceError& error) {
  // Used where a call fails before any transfer: the caller has returned by the time the
  // notification goes out.
  laterCalls_.after(0, [this, error] { failUpload(error); });
}

void RunSynchronizer::requestRunInsights() {
  // Replaces, and so destroys, an earlier totals request. The end of the upload is announced
  // without waiting for this one.
  insights_ = std::make_unique<TotalsRequest>();
  insights_->start();
}

void RunSynchronizer::syncRunsFromServer() {
  if (!pull_) {
    pull_ = std::make_unique<RunListRequest>([this](std::optional<ServiceError> error) { pullDidEnd(error); });
    pull_->start();
  }
}

void RunSynchronizer::pullDidEnd(const std::optional<ServiceError>& error) {
  // Both values are taken before `reset` destroys the request and before `syncRuns` can set the
  // flag again.
  const bool releasedRuns = pull_ && pull_->releasedRuns();
  const bool resumesUpload = std::exchange(uploadAwaitsList_, false);
  pull_.reset();
  if (error) {
    post(kVLNotificationServerSyncDidFail, SyncError{*error});
    // An upload that waited for the list fails along with it, as whoever asked for it is waiting
    // for an upload notification, not a pull one.
    if (resumesUpload) {
      failUpload(*error);
    }
    return;
  }
  platform::UserDefaults::standard().remove(model::kUpgrading);
  platform::UserDefaults::standard().set(model::kUDHistorySyncDate, platform::Date::now());
  model::RunDatabase::host().clearHistoryCache();
  post(kVLNotificationServerSyncDidComplete);
  // Those that the service did not know were held back only for this list.
  if (resumesUpload || (releasedRuns && shouldAutoSync() && VLSession::session().loggedIn() && hasRunsToSync())) {
    syncRuns();
  }
}

void RunSynchronizer::loginToVovizazUrorero() {
  if (!presenter_) {
    return;
  }
  if (hasNoService()) {
    presenter_->showSyncAlert({}, platform::unsetServiceAdvice());
  } else if (remote::hasConnectivity()) {
    presenter_->presentLogin();
  } else {
    presenter_->showSyncAlert(localized(u"Not Connected"_s),
                              localized(u"You must be connected to the Internet to complete your last request."_s));
  }
}

void RunSynchronizer::loggedInWithUser(const platform::Value& user) {
  // The exchange stands first so that the flag is cleared in either case. Waiting runs are
  // uploaded after a sign-in even if no upload had asked for it.
  if (std::exchange(uploadAwaitsLogin_, false) || hasRunsToSync()) {
    syncRuns();
  }
  if (forwardLoggedInWithUser) {
    forwardLoggedInWithUser(user);
  }
}

void RunSynchronizer::loginCancelled() {
  // A login that no upload was waiting for can be cancelled without any failure being posted.
  if (std::exchange(uploadAwaitsLogin_, false)) {
    failUploadLater(ServiceError::signedOut());
  }
}

void RunSynchronizer::sessionDidLoginWithUser(VLSession& session, const platform::Value& /*user*/) {
  abandonTransfers();
  lastError_.reset();
  Person::clearCurrentUser();
  // If no person is found for this id, the current user stays cleared.
  if (const auto person = Person::personForID(session.upmId())) {
    person->isCurrentUser = true;
    person->screenName = session.screenName();
    person->addEmailToPerson(session.email());
    person->reconcile();
    Person::save();
  }
}

void RunSynchronizer::sessionDidNotLogin(VLSession& /*session*/) {
  abandonTransfers();
  Person::clearCurrentUser();
}

void RunSynchronizer::sessionDidLogout(VLSession& session) {
  sessionDidNotLogin(session);
  // Only a logout empties the queue; a session that merely fails to log in leaves it as it is.
  queue_.clear();
  lastError_.reset();
}

// What was begun for one user must not end among the runs of the next.
void RunSynchronizer::abandonTransfers() {
  insights_.reset();
  // Destroying a transfer here takes its completion with it, so its failure is posted by hand.
  // `uploadAwaitsLogin_` is left alone, because this sign-in may be the one that an upload waits
  // for.
  if (std::exchange(upload_, nullptr)) {
    failUploadLater(ServiceError::signedOut());
  }
  if (std::exchange(pull_, nullptr)) {
    laterCalls_.after(0, [] { post(kVLNotificationServerSyncDidFail, SyncError{ServiceError::signedOut()}); });
  }
  // An upload waiting for the list has no `RunUpload` yet, so the test of `upload_` above does not
  // cover it.
  if (std::exchange(uploadAwaitsList_, false)) {
    failUploadLater(ServiceError::signedOut());
  }
}

}  // namespace velora::sync

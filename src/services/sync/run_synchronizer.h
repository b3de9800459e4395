#pragma once

#include <functional>
#include <memory>

#include "platform/shared.h"
#include "platform/timer.h"
#include "services/sync/session.h"
#include "services/sync/sync_notifications.h"
#include "services/sync/upload_queue.h"

namespace velora::sync {

class RunListRequest;
class RunUpload;
class TotalsRequest;

/// What the synchronizer has to show to the user.
class SyncPresenter : public virtual platform::Tracked {
public:
  virtual void showSyncAlert(const QString& title, const QString& message) = 0;
  /// Shows the login flow, whose end it reports to the synchronizer's `loggedInWithUser` or `loginCancelled`.
  virtual void presentLogin() = 0;
};

/// Keeps the runs on the device and those on the web service the same. Make it right after the `VLSession`: as that
/// one's first delegate it sets and clears the current `Person` before the others hear.
///
/// Every call that uploads ends in `kVLNotificationSyncDidComplete` or `kVLNotificationSyncDidFail`, on a later turn.
/// One that comes during an upload joins it.
class RunSynchronizer : public platform::Shared<RunSynchronizer>, public VLSessionDelegate {
public:
  RunSynchronizer();
  ~RunSynchronizer() override;
  static RunSynchronizer& sharedSynchronizer() { return shared(); }

  void setPresenter(SyncPresenter* presenter) { presenter_ = presenter; }
  /// Hears the user dictionary of a sign-in that the synchronizer has asked for.
  std::function<void(const platform::Value& user)> forwardLoggedInWithUser;

  /// There is connectivity, and no upload is under way.
  bool canSync() const;
  /// Nobody has set the service that runs go to, so no upload could succeed, online or not.
  static bool hasNoService();
  bool syncInProgress() const { return upload_ != nullptr; }
  bool serverSyncInProgress() const { return pull_ != nullptr; }
  bool shouldAutoSync() const;
  /// The run in progress is never one of them.
  int numberOfRunsToSync() const;
  bool hasRunsToSync() const { return numberOfRunsToSync() > 0; }
  void notifyRunsUnsynced();
  /// Why the last upload failed; none once another has begun.
  const std::optional<account::ServiceError>& lastError() const { return lastError_; }

  /// Uploads the runs and the tags that the service lacks, having the user sign in first if need be. With no service
  /// set it sends nothing and fails with the advice on setting one, which the sync panels show.
  void syncRuns();
  /// The same, with this run even if it is synced: that is how it comes to count for its Tag game.
  void syncWorkout(const std::shared_ptr<model::Workout>& workout);
  /// For a run just ended: with automatic sync it is uploaded, and else it is counted among those that wait. Nothing
  /// happens while offline, signed out or during an upload.
  void offerFinishedRun(const std::shared_ptr<model::Workout>& workout);
  /// Tags that do not get through are kept from being overwritten, and go with the next upload.
  void uploadTagsForWorkout(const std::shared_ptr<model::Workout>& workout);

  /// Pulls the user's runs and totals, and ends in one of the two server-sync notifications.
  void syncRunsFromServer();

  /// Shows the login flow, or offline an alert; with no service set, how to set one.
  void loginToVovizazUrorero();
  void loggedInWithUser(const platform::Value& user);
  void loginCancelled();

private:
  void sessionDidLoginWithUser(VLSession& session, const platform::Value& user) override;
  void sessionDidNotLogin(VLSession& session) override;
  void sessionDidLogout(VLSession& session) override;

  void sayNoServiceIfOffline();
  void startOrJoinUpload(bool includesRuns);
  void uploadDidEnd(const std::optional<account::ServiceError>& error);
  void failUpload(const account::ServiceError& error);
  void failUploadLater(const account::ServiceError& error);
  void pullDidEnd(const std::optional<account::ServiceError>& error);
  void requestRunInsights();
  void abandonTransfers();

  platform::WeakRef<SyncPresenter> presenter_;
  std::unique_ptr<RunUpload> upload_;
  std::unique_ptr<RunListRequest> pull_;
  std::unique_ptr<TotalsRequest> insights_;
  UploadQueue queue_;
  std::optional<account::ServiceError> lastError_;
  bool uploadAwaitsLogin_ = false;
  /// Runs brought back from their recordings are looked for in the service's list before any upload.
  bool uploadAwaitsList_ = false;
  platform::DelayedCalls laterCalls_;
};

}  // namespace velora::sync

#pragma once

#include "platform/notification_center.h"
#include "services/account/push_requests.h"
#include "services/sync/session.h"

namespace velora::app {

/// What follows from signing in and out: the pull of the user's runs, the push registration, and forgetting them again.
class AccountKeeper : public sync::VLSessionDelegate {
public:
  AccountKeeper();
  ~AccountKeeper() override;

  /// Asks for a device token, which is then sent to the service.
  static void registerForPush();
  void sendPushSettings();

  /// A pull that leaves no runs where there were some is made once more.
  void syncRunsFromServer();
  /// Runs brought back from their recordings upload only once the service's list has been seen for them.
  void pullForRunsBroughtBack();

  /// For a sign-out that the user has not asked for, and so was not warned of: runs not yet uploaded stay.
  void logoutKeepingUnsyncedRuns();

private:
  void sessionDidLogin(sync::VLSession& session) override;
  void sessionDidResume(sync::VLSession& session) override;
  void sessionDidNotLogin(sync::VLSession& session) override;
  void sessionWillLogout(sync::VLSession& session) override;
  void sessionDidLogout(sync::VLSession& session) override;

  void didRegisterWithDeviceToken(const QByteArray& token);
  void finishedSyncingRuns();

  std::optional<account::APISetNotificationsRequest> updateRequest_;
  std::optional<account::APISetPushDeviceTokenRequest> setTokenRequest_;
  std::optional<account::APIDeletePushDeviceTokenRequest> deleteTokenRequest_;
  platform::Observations pullObservations_;
  size_t preSyncWorkoutCount_ = 0;
  bool keepsUnsyncedRuns_ = false;
};

}  // namespace velora::app

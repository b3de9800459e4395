#pragma once

#include "diagnostics/beta_testing/network/network_manager.h"
#include "diagnostics/beta_testing/screens/beta_overlay.h"
#include "diagnostics/beta_testing/session_controller.h"
#include "platform/notification_center.h"
#include "platform/work_queue.h"

namespace velora::beta_testing {

/// Tells a beta-testing service of sessions, checkpoints, feedback and crashes, and brings its questions and upgrades
/// to the tester. The host owns one and starts it; Velora does neither. Main thread only.
class BetaClient {
public:
  /// Does nothing while a session is active.
  void startWithTeamToken(const QString& teamToken);

  /// "reinstallCrashHandlers" takes the signals back from another library. "completeNetworkRequestOnMainThread" says
  /// where the network's completions run.
  void setOptions(const platform::Dictionary& options);

  void passCheckpoint(const QString& name);
  void openFeedbackView();
  void addCustomEnvironmentInformation(const QString& value, const QString& key);

  /// For the host to call; the other turns of the life cycle are observed.
  void appTerminating();

private:
  void appResuming();
  void appIsActive();
  void appSuspending();
  void appIsResigningActive();
  void startSession();
  void installHandlers();

  BetaNetworkManager network_;
  BetaSessionController controller_;
  BetaOverlay overlay_;
  platform::WorkQueue oldCrashes_;
  platform::Observations observations_;
  bool sessionActive_ = false;
  /// Keeps coming to the foreground and becoming active from starting a session each.
  bool justStarted_ = false;
};

}  // namespace velora::beta_testing

/*
 * Opens and closes beta-testing sessions as the application's life cycle turns. Starting sets the
 * team token, opens the first session, observes the life cycle and installs the crash handlers.
 * Resigning active or entering the background ends the session, and coming back starts another.
 * The two flags are shared by all these turns, so that two notifications of one change neither
 * start nor end a session twice.
 */
#include "diagnostics/beta_testing/beta_client.h"

#include "diagnostics/beta_testing/crash/crash_recorder.h"
#include "diagnostics/beta_testing/environment.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/text.h"

namespace velora::beta_testing {

void BetaClient::startWithTeamToken(const QString& teamToken) {
  if (std::exchange(sessionActive_, true)) {
    return;
  }
  controller_.setTeamToken(teamToken);
  startSession();
  justStarted_ = true;
  if (platform::Device::current().facts().isMultitaskingSupported) {
    observations_.add(platform::kApplicationDidEnterBackground, [this] { appSuspending(); });
    observations_.add(platform::kApplicationWillEnterForeground, [this] { appResuming(); });
  }
  observations_.add(platform::kApplicationDidBecomeActive, [this] { appIsActive(); });
  observations_.add(platform::kApplicationWillResignActive, [this] { appIsResigningActive(); });
  installHandlers();
}

void BetaClient::setOptions(const platform::Dictionary& options) {
  for (const auto& [key, value] : options) {
    if (key == u"reinstallCrashHandlers") {
      if (value.toBool()) {
        // This also queues another attempt to send the crash records that wait.
        installHandlers();
      }
    } else if (key == u"completeNetworkRequestOnMainThread") {
      BetaSessionController::setPerformNetworkCompletionsOnMainThread(value.toBool());
    } else {
      betaLog(u"The key %1 is not a valid option"_s.arg(key));
    }
  }
}

void BetaClient::passCheckpoint(const QString& name) {
  if (sessionActive_) {
    betaLog(u"Checkpoint Passed - "_s + name);
    controller_.checkpointHit(name);
  }
}

void BetaClient::openFeedbackView() {
  if (sessionActive_) {
    overlay_.showViewForUnguidedFeedback();
  }
}

void BetaClient::addCustomEnvironmentInformation(const QString& value, const QString& key) {
  // Unlike checkpoints and feedback, this is passed on even when no session is active.
  controller_.addCustomEnvironmentInformation(value, key);
}

void BetaClient::appTerminating() {
  if (sessionActive_) {
    overlay_.closeAllViews();
    appIsResigningActive();
  }
}

void BetaClient::appResuming() {
  sessionActive_ = true;
  // On the way back from the background the first notification finds false, sets the flag and
  // starts the session. Becoming active then finds true, starts nothing and clears the flag for
  // the next return.
  if (!std::exchange(justStarted_, true)) {
    startSession();
  }
}

void BetaClient::appIsActive() {
  appResuming();
  justStarted_ = false;
}

void BetaClient::appSuspending() {
  overlay_.closeAllViews();
  // If resigning active has ended the session already, the flag is false here and nothing is ended
  // again.
  if (std::exchange(sessionActive_, false) && !controller_.upgrading) {
    controller_.endSession();
  }
}

void BetaClient::appIsResigningActive() {
  // An application that was active before the start is never told that it has become so, and would stay "just started".
  justStarted_ = false;
  if (std::exchange(sessionActive_, false)) {
    betaLog(u"End of Session"_s);
    controller_.endSession();
  }
}

void BetaClient::startSession() {
  betaLog(u"Started Session"_s);
  controller_.startSession();
}

void BetaClient::installHandlers() {
  const std::string folder = QFile::encodeName(cachePath()).toStdString();
  if (!installCrashHandlers(folder)) {
    betaLog(u"Crash Handlers are not installed: the path of the caches folder is too long"_s);
    return;
  }
  // Runs after the install, which has set the last run's record aside for sending. The folder and
  // address are copied now, so the queued work does not reach back into this object.
  oldCrashes_.run(
      [folder, address = controller_.crashUploadAddress()] { prepareUploadAndSendOldCrashReports(folder, address); });
  betaLog(u"Crash Handlers are installed"_s);
}

}  // namespace velora::beta_testing

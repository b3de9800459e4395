/*
 * Translates life cycle, call and accelerometer events into pauses, resumes and notifications for
 * a RunSession. Leaving the front starts the lock detector, and silence from it is taken as a
 * locked phone. What follows depends on call_, lockDetected_ and autoResume_, which the handlers
 * share: the first tells whether a call is the cause, and the other two tell resumeActive whether
 * to set the run going again. Since events may come in different orders, each handler first checks
 * that the session is still running.
 */
#include "screens/run/state/run_interruptions.h"

#include "model/settings/settings_keys.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "screens/run/state/gps_search.h"
#include "screens/run/state/run_notifications.h"
#include "screens/run/state/run_session.h"
#include "ui/core/callback.h"

namespace velora::screens {
namespace {

using platform::CallState;
using platform::UserDefaults;

// Older systems stop the accelerometer in the background.
constexpr float kFirstVersionWithBackgroundMotion = 5;
constexpr float kFirstVersionToTellOfMultitasking = 4;
// What the player reports on the way back to the front is old news.
constexpr double kMusicSettleSec = 0.5;

bool isMultitaskingSupported() {
  return platform::Device::current().facts().isMultitaskingSupported;
}

}  // namespace

bool answersMultitaskingQuery() {
  return platform::Device::current().facts().systemVersionNumber() >= kFirstVersionToTellOfMultitasking;
}

RunInterruptions::RunInterruptions(RunSession& session) : session_(session) {
  lockDetector_.onSilence = [this] { accelerometerFellSilent(); };
  observations_.add(platform::kApplicationWillResignActive, [this] { resignActive(); });
  observations_.add(platform::kApplicationDidBecomeActive, [this] { resumeActive(); });
  observations_.add(platform::kApplicationWillTerminate, [this] { willTerminate(); });
  if (isMultitaskingSupported()) {
    observations_.add(platform::kApplicationDidEnterBackground, [this] { enterBackground(); });
    observations_.add(platform::kApplicationWillEnterForeground, [this] { session_.setInBackground(false); });
  }
  // Read once, here. Without the setting call_ stays Disconnected, and the branches for an
  // incoming call are not taken.
  if (UserDefaults::standard().boolean(model::kUDPauseForPhoneCall)) {
    observations_.add(platform::kCallStateDidChange, [this](const platform::Notification& notification) {
      callStateDidChange(notification.objectAs<CallState>());
    });
  }
}

void RunInterruptions::resignActive() {
  // A run already paused, for instance by a call, keeps its autoResume_ flag, which would
  // otherwise be cleared below.
  if (session_.running()) {
    // Stopped first, or a timer left from a recent return to the front would switch the callbacks
    // on again.
    musicCallbacksTimer_.stop();
    session_.setMusicCallbacksEnabled(false);
    autoResume_ = false;
    lockDetector_.start();
  }
}

void RunInterruptions::resumeActive() {
  lockDetector_.stop();
  musicCallbacksTimer_.startOnce(kMusicSettleSec, [this] { session_.setMusicCallbacksEnabled(true); });
  // Worked out before the flags are cleared. If the run was never paused, setRunning(true) changes
  // nothing.
  const bool resumes = lockDetected_ || autoResume_;
  lockDetected_ = false;
  autoResume_ = false;
  if (resumes) {
    session_.setRunning(true);
  }
}

void RunInterruptions::accelerometerFellSilent() {
  if (!session_.running()) {
    return;
  }
  lockDetector_.stop();
  // Set before any notification, so that enterBackground does not send the same one again.
  lockDetected_ = true;
  if (call_ == CallState::Incoming) {
    session_.setRunning(false);
    autoResume_ = true;
  } else {
    setupLocalNotifications();
  }
}

void RunInterruptions::enterBackground() {
  // Comes before any pause: setRunning(false) pauses voice and music itself only while the session
  // is not in the background.
  session_.setInBackground(true);
  if (!session_.running()) {
    return;
  }
  lockDetector_.stop();
  if (call_ == CallState::Incoming) {
    session_.setRunning(false);
  } else if (!lockDetected_) {
    setupLocalNotifications();
  }
}

void RunInterruptions::willTerminate() {
  if (answersMultitaskingQuery() && !isMultitaskingSupported() && session_.running()) {
    schedulePausedReopenNotification(/*withVoiceover=*/true);
  }
  session_.musicManager().setDelegate(nullptr);
}

void RunInterruptions::setupLocalNotifications() {
  if (!answersMultitaskingQuery()) {
    return;
  }
  if (!isMultitaskingSupported()) {
    session_.setRunning(false);
    schedulePausedReopenNotification();
    return;
  }
  // From version 5 on the run goes on in the background without a word. Below it, an indoor run is
  // paused for want of the accelerometer, while an outdoor one goes on and only a weak signal is
  // told of.
  if (platform::Device::current().facts().systemVersionNumber() >= kFirstVersionWithBackgroundMotion) {
    return;
  }
  if (session_.goal().runMode == model::VLRunMode::Indoors) {
    session_.pauseSilently();
    session_.pauseVOandMusic();
    schedulePausedForegroundNotification();
  } else if (session_.lastSnapshot().gpsSignalStrength <= kUsableGpsSignal) {
    ui::notify(onWeakGpsNotified);
    scheduleWeakGPSNotification();
  }
}

void RunInterruptions::callStateDidChange(CallState state) {
  // Stored first, because pauseForCall reads it to choose between a silent and an ordinary pause.
  call_ = state;
  switch (state) {
    case CallState::Dialing:
      pauseForCall();
      break;
    case CallState::Incoming:
      // Once set, it holds until callDidEnd, even if the application goes into the background
      // while the phone rings.
      rangInForeground_ = rangInForeground_ || !session_.inBackground();
      // With the screen in sight, the runner may yet turn the call down.
      if (lockDetected_ || session_.inBackground()) {
        pauseForCall();
      }
      break;
    case CallState::Connected:
      // Such a phone ends the application for a call, so the next launch has to know.
      if (!isMultitaskingSupported() && autoResume_) {
        UserDefaults::standard().set(model::kPhoneCall, true);
      }
      break;
    case CallState::Disconnected:
      callDidEnd();
      break;
  }
}

void RunInterruptions::pauseForCall() {
  // Keeps a second event of the same call from prompting again, and a run the runner had paused
  // from being marked for resuming.
  if (!session_.running()) {
    return;
  }
  if (call_ == CallState::Dialing) {
    session_.pauseSilently();
  } else {
    session_.setRunning(false);
  }
  autoResume_ = true;
  scheduleIncomingPhoneCallNotification();
}

void RunInterruptions::callDidEnd() {
  // The exchange stands first so that the flag is cleared at the end of every call, whatever the
  // other conditions say. A call that rang in front is not resumed here; autoResume_ stays set for
  // resumeActive.
  if (!std::exchange(rangInForeground_, false) && session_.inBackground() && autoResume_) {
    autoResume_ = false;
    session_.setRunning(true);
    scheduleNotificationWithDelay();
  }
}

}  // namespace velora::screens

#pragma once

#include "platform/device/call_center.h"
#include "screens/run/state/lock_detector.h"

namespace velora::screens {

class RunSession;

/// Whether the system can be asked if it multitasks at all. Older ones cannot, and are left to themselves.
bool answersMultitaskingQuery();

/// Pauses and resumes a run by itself around calls, the phone's lock and the background, for as long as it lives.
class RunInterruptions {
public:
  explicit RunInterruptions(RunSession& session);

  /// The runner has been told of a weak signal by a notification.
  std::function<void()> onWeakGpsNotified;

  /// Whether the run goes on by itself when the application next becomes active.
  bool autoResume() const { return autoResume_; }
  void setAutoResume(bool autoResume) { autoResume_ = autoResume; }
  /// The screen has come to the front, or the application has.
  void resumeActive();

private:
  void resignActive();
  void enterBackground();
  void willTerminate();
  void accelerometerFellSilent();
  void setupLocalNotifications();
  void callStateDidChange(platform::CallState state);
  void pauseForCall();
  void callDidEnd();

  RunSession& session_;
  LockDetector lockDetector_;
  platform::CallState call_ = platform::CallState::Disconnected;
  /// The present call began to ring while the application was in front.
  bool rangInForeground_ = false;
  bool lockDetected_ = false;
  bool autoResume_ = false;
  platform::Timer musicCallbacksTimer_;
  platform::Observations observations_;
};

}  // namespace velora::screens

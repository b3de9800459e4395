/*
 * Decides, when a notification falls due, whether it goes straight to the application or is
 * sounded and shown outside it. A scheduled one waits among the delayed calls and then takes the
 * same path as an immediate one; choosing the desktop's button leads through the life cycle back
 * to `onReceived`.
 */
#include "platform/device/local_notifications.h"

#include "platform/audio/audio_session.h"
#include "platform/device/desktop.h"
#include "platform/device/life_cycle.h"

namespace velora::platform {

void LocalNotifications::presentNow(LocalNotification notification) {
  const LifeCycle& lifeCycle = LifeCycle::shared();
  if (lifeCycle.state() == ApplicationState::Active && !lifeCycle.hasTerminated()) {
    // Delayed, even if by zero, so that the caller returns before `onReceived` runs.
    pending_.after(0, [this, notification] { receive(notification); });
    return;
  }
  if (!notification.soundFile.isEmpty()) {
    AudioSession::shared().playAlertSound(notification.soundFile);
  } else if (notification.playsDefaultSound) {
    AudioSession::shared().beep();
  }
  if (!notification.alertBody.isEmpty()) {
    desktop_.showNotification(notification.alertBody, notification.alertAction,
                              lifetime_.guard([this, notification] { open(notification); }));
  }
  // Comes last because it moves from the notification, which the lines above still read and copy.
  presented_.push_back(std::move(notification));
}

void LocalNotifications::schedule(LocalNotification notification, Date fireDate) {
  pending_.after(fireDate - Date::now(), [this, notification = std::move(notification)] { presentNow(notification); });
}

void LocalNotifications::open(LocalNotification notification) {
  // After termination `becomeActive` returns early, and the notification is not handed over.
  LifeCycle::shared().becomeActive([&] { receive(notification); });
  desktop_.raiseApplication();
}

void LocalNotifications::receive(const LocalNotification& notification) const {
  if (onReceived) {
    onReceived(notification);
  }
}

}  // namespace velora::platform

#pragma once

#include <functional>
#include <vector>

#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/tracked.h"
#include "platform/value.h"

namespace velora::platform {

class Desktop;

struct LocalNotification {
  /// Without one, nothing is shown.
  QString alertBody;
  /// The title of the button that opens the application.
  QString alertAction;
  /// The path of a clip, or empty.
  QString soundFile;
  bool playsDefaultSound = false;
  Value userInfo;
};

/// Reaches the user while the application is in the background. In the foreground a notification is neither shown nor
/// heard, and goes straight to `onReceived`.
class LocalNotifications : public Shared<LocalNotifications> {
public:
  explicit LocalNotifications(Desktop& desktop) : desktop_(desktop) {}

  void presentNow(LocalNotification notification);
  void schedule(LocalNotification notification, Date fireDate);
  void cancelScheduled() { pending_.cancelAll(); }

  /// Those that fell due while the application was not in front, oldest first.
  const std::vector<LocalNotification>& presented() const { return presented_; }
  /// What the notification's button does: brings the application to the front and hands it the notification.
  void open(LocalNotification notification);

  /// Never called from inside `presentNow` or `schedule`.
  std::function<void(const LocalNotification&)> onReceived;

private:
  void receive(const LocalNotification& notification) const;

  Desktop& desktop_;
  std::vector<LocalNotification> presented_;
  DelayedCalls pending_;
  Lifetime lifetime_;
};

}  // namespace velora::platform

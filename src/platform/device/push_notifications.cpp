/*
 * Hands the device token to the application once it has both registered for some type and been
 * issued a token, in either order; payloads pass straight through.
 */
#include "platform/device/push_notifications.h"

namespace velora::platform {

void PushNotifications::registerForTypes(int types) {
  types_ = types;
  announceToken();
}

void PushNotifications::issueDeviceToken(const QByteArray& token) {
  token_ = token;
  announceToken();
}

void PushNotifications::deliver(const Value& payload) const {
  if (onReceived) {
    onReceived(payload);
  }
}

void PushNotifications::announceToken() {
  announcement_.startOnce(0, [this] {
    // Evaluated when the timer fires, so the types and token of that moment count.
    if (types_ != 0 && !token_.isEmpty() && onDeviceToken) {
      onDeviceToken(token_);
    }
  });
}

}  // namespace velora::platform

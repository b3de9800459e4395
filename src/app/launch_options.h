#pragma once

#include "platform/value.h"

namespace velora::app {

/// What the application was opened by, if not by the user.
struct LaunchOptions {
  /// The user info of a local notification.
  std::optional<platform::Value> localNotification;
  /// The payload of a push; null for none.
  platform::Value remoteNotification;
};

}  // namespace velora::app

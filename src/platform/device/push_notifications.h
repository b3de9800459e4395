#pragma once

#include <functional>

#include "platform/shared.h"
#include "platform/timer.h"
#include "platform/value.h"

namespace velora::platform {

/// The bits of a registration.
namespace push_type {
constexpr int kBadge = 1;
constexpr int kSound = 2;
constexpr int kAlert = 4;
}  // namespace push_type

/// Remote notifications. A desktop has no push service, so a token and payloads come only from tests and the driver.
class PushNotifications : public Shared<PushNotifications> {
public:
  /// `onDeviceToken` follows on a later turn, once there is a token.
  void registerForTypes(int types);
  int enabledTypes() const { return types_; }

  /// The push service's side.
  void issueDeviceToken(const QByteArray& token);
  void deliver(const Value& payload) const;

  std::function<void(const QByteArray& token)> onDeviceToken;
  std::function<void(const Value& payload)> onReceived;

private:
  void announceToken();

  int types_ = 0;
  QByteArray token_;
  Timer announcement_;
};

}  // namespace velora::platform

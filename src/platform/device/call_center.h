#pragma once

#include "platform/notification_center.h"
#include "platform/shared.h"

namespace velora::platform {

enum class CallState { Disconnected, Dialing, Incoming, Connected };

/// Its object is the new `CallState`.
inline constexpr NotificationName kCallStateDidChange{"CallStateDidChange"};

/// Phone calls: a modem's, where ModemManager has one that calls, and those that tests and the driver make.
class CallCenter : public Shared<CallCenter> {
public:
  CallState state() const { return state_; }
  /// One step of a call, and nothing else.
  void setState(CallState state);

  /// A call comes in as the runner meets it: the call screen covers the application, and it rings.
  void ring();
  /// A call goes out as the runner meets it: the call screen covers the application while it is dialled.
  void dial();
  /// A whole call as the runner meets it: it rings, and is answered.
  void takeCall();
  /// Hangs up. If the call had covered the application, that returns to the front.
  void endCall();

private:
  void coverApplication();
  CallState state_ = CallState::Disconnected;
  bool coversApplication_ = false;
};

}  // namespace velora::platform

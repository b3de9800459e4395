#pragma once

#include "platform/notification_center.h"
#include "platform/shared.h"

namespace velora::platform {

enum class CallState { Disconnected, Dialing, Incoming, Connected };

/// Its object is the new `CallState`.
inline constexpr NotificationName kCallStateDidChange{"CallStateDidChange"};

/// Phone calls. Nothing on a desktop makes any: tests and the driver do.
class CallCenter : public Shared<CallCenter> {
public:
  CallState state() const { return state_; }
  /// One step of a call, and nothing else.
  void setState(CallState state);

  /// A whole call as the runner meets it: the call screen covers the application, it rings and is answered.
  void takeCall();
  /// Hangs up. If the call had covered the application, that returns to the front.
  void endCall();

private:
  CallState state_ = CallState::Disconnected;
  bool coversApplication_ = false;
};

}  // namespace velora::platform

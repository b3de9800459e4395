#pragma once

#include "services/social_login/social_delegates.h"

namespace velora::social_login {

/// One call, from its start to its last callback: its parameters and the one delegate that waits for it.
struct SocialContext {
  QString provider() const { return params.getString(QStringLiteral("provider"), {}); }

  /// The provider page writes the user's choice into them.
  SocialObject params = {};
  platform::WeakRef<SocialResponseDelegate> responseDelegate = {};
  platform::WeakRef<SocialLoginUIDelegate> loginUIDelegate = {};
  platform::WeakRef<SocialAddConnectionsUIDelegate> addConnectionsUIDelegate = {};
  std::any context = {};
};

using Call = std::shared_ptr<SocialContext>;

enum class EventType { Login = 0, AddConnection = 2 };
/// What a web screen shows.
enum class ActionType { LoginPage = 0, ProviderPage = 1, ConnectPage = 2 };

/// The method under which the outcome of such an event is reported.
inline QString methodOf(EventType event) {
  return event == EventType::Login ? QStringLiteral("login") : QStringLiteral("connect");
}

}  // namespace velora::social_login

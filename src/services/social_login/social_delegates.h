#pragma once

#include <any>

#include "platform/tracked.h"
#include "services/social_login/social_response.h"

namespace velora::social_login {

// Every `context` is whatever the caller gave with its call.

/// Hears of every change of the session, whoever asked for it.
class SocialEventDelegate : public virtual platform::Tracked {
public:
  virtual void socialDidLogin(const QString& /*provider*/, const SocialObject& /*user*/, const std::any& /*context*/) {}
  virtual void socialDidLogout() {}
  virtual void socialDidAddConnection(const QString& /*provider*/, const SocialObject& /*user*/,
                                      const std::any& /*context*/) {}
  virtual void socialDidRemoveConnection(const QString& /*provider*/, const std::any& /*context*/) {}
};

class SocialResponseDelegate : public virtual platform::Tracked {
public:
  /// The method is "login", "connect", "removeConnection", or the one that was sent.
  virtual void socialDidReceiveResponse(const QString& method, const SocialResponse& response,
                                        const std::any& context) = 0;
};

class SocialLoginUIDelegate : public virtual platform::Tracked {
public:
  virtual void socialLoginUIDidLoad(const std::any& /*context*/) {}
  virtual void socialLoginUIDidLogin(const QString& /*provider*/, const SocialObject& /*user*/,
                                     const std::any& /*context*/) {}
  /// Not for a cancellation.
  virtual void socialLoginUIDidFail(int /*code*/, const QString& /*message*/, const std::any& /*context*/) {}
  virtual void socialLoginUIDidClose(const std::any& /*context*/, bool /*canceled*/) {}
};

class SocialAddConnectionsUIDelegate : public virtual platform::Tracked {
public:
  virtual void socialAddConnectionsUIDidLoad(const std::any& /*context*/) {}
  virtual void socialAddConnectionsUIDidConnect(const QString& /*provider*/, const SocialObject& /*user*/,
                                                const std::any& /*context*/) {}
  /// For a cancellation, too.
  virtual void socialAddConnectionsUIDidFail(int /*code*/, const QString& /*message*/, const std::any& /*context*/) {}
  virtual void socialAddConnectionsUIDidClose(const std::any& /*context*/, bool /*canceled*/) {}
};

}  // namespace velora::social_login

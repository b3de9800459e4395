#pragma once

#include "services/social_login/social_login_worker.h"

namespace velora::social_login {

/// The client of the social login service: signs a user in through a social network, and sends the service's methods.
///
/// Every outcome comes on a later turn, refusals too. While a screen is up or a connection is being removed, all calls
/// but `sendRequest` are refused with `kMissingParameter`.
class SocialLogin {
public:
  explicit SocialLogin(const QString& apiKey, ui::Screen* viewController = nullptr);

  /// The screen that presents the web screens; without one, the window does.
  void setViewController(ui::Screen* screen) { worker_.setMainViewController(screen); }
  SocialEventDelegate* eventDelegate() const { return callbacks_.eventDelegate.get(); }
  void setEventDelegate(SocialEventDelegate* delegate) { callbacks_.eventDelegate = delegate; }

  // Each needs the parameter "provider".
  void login(SocialObject params, SocialResponseDelegate* delegate, std::any context = {});
  void addConnection(SocialObject params, SocialResponseDelegate* delegate, std::any context = {});
  void removeConnection(SocialObject params, SocialResponseDelegate* delegate, std::any context = {});

  // Each lets the user pick the provider.
  void showLoginUI(SocialObject params, SocialLoginUIDelegate* delegate, std::any context = {});
  void showAddConnectionsUI(SocialObject params, SocialAddConnectionsUIDelegate* delegate, std::any context = {});

  void sendRequest(const QString& method, SocialObject params, SocialResponseDelegate* delegate, std::any context = {},
                   Proof proof = Proof::Signature);
  /// The session ends at once, whatever the service says.
  void logout() { worker_.logout(); }
  std::optional<SocialSession> getSession() const { return worker_.settings().getSession(); }
  /// Takes the answer of a Facebook sign-in outside the application. False while none is under way.
  bool handleOpenURL(const QUrl& url) const { return worker_.handleOpenURL(url); }

private:
  SocialCallbacks callbacks_;
  SocialLoginWorker worker_;
};

}  // namespace velora::social_login

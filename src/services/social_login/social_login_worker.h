#pragma once

#include <list>

#include "platform/timer.h"
#include "services/social_login/error_reporter.h"
#include "services/social_login/social_callbacks.h"
#include "services/social_login/social_request.h"
#include "services/social_login/social_settings.h"

class QUrl;

namespace velora::ui {
class Screen;
}

namespace velora::social_login {

class SocialFacebook;

/// Carries out the calls of `SocialLogin`: checks them, shows their screens, sends their requests, keeps the session.
class SocialLoginWorker : public virtual platform::Tracked {
public:
  SocialLoginWorker(const QString& apiKey, SocialCallbacks& callbacks);
  ~SocialLoginWorker() override;

  void login(const Call& call);
  void showLoginUI(const Call& call);
  void addConnection(const Call& call);
  void showAddConnectionsUI(const Call& call);
  void removeConnection(const Call& call);
  void logout();
  void sendRequest(const QString& method, Proof proof, const Call& call);
  bool handleOpenURL(const QUrl& url) const;

  void setMainViewController(ui::Screen* screen);
  const QString& apiKey() const { return apiKey_; }
  const SocialSettings& settings() const { return settings_; }

  // For the web screens.
  void setFacebook(SocialFacebook* facebook);
  void providerPageDidLoad(const Call& call);
  void providerPageDidClose(const Call& call);
  /// Only the first outcome of a call counts.
  void webViewControllerDidFinish(const Call& call, EventType event, const SocialResponse& response);

private:
  using Completion = std::function<void(const SocialResponse&)>;
  struct Needs {
    bool provider = false;
    bool apiKey = false;
    bool session = false;
  };

  /// The code with which an interactive call is refused, or 0.
  int objectionTo(const SocialContext& call, Needs needs) const;
  void startWebViewController(const Call& call, EventType event, ActionType action, Needs needs);
  void getUserInfo(const Call& call, EventType event, const SocialLogger& trace);
  /// The outcome is offered to the error reporter before `done` gets it.
  void send(const QString& method, const SocialObject& params, Proof proof, SocialLogger trace, Completion done);
  void refuseRequest(int code, const QString& method, const SocialObject& params, Completion done);

  QString apiKey_;
  SocialCallbacks& callbacks_;
  SocialSettings settings_;
  ErrorReporter errorReporter_;
  platform::WeakRef<ui::Screen> mainViewController_;
  platform::WeakRef<ui::Screen> webScreens_;
  platform::WeakRef<SocialFacebook> facebook_;
  /// The interactive call under way.
  Call pendingCall_;
  bool canceledByUser_ = false;
  std::list<SocialRequest> requests_;
  platform::DelayedCalls notifications_;
};

}  // namespace velora::social_login

#pragma once

#include "services/social_login/social_context.h"
#include "services/social_login/social_facebook.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class Spinner;
class WebView;
}  // namespace velora::ui

namespace velora::social_login {

class SocialLoginWorker;

/// Shows one of the login service's pages, and hands the worker what its last redirect says. The provider page pushes
/// another such screen for the network that is picked.
class SocialWebViewController : public ui::Screen, public facebook::FacebookSessionDelegate {
public:
  SocialWebViewController(SocialLoginWorker& worker, Call call, EventType event, ActionType action,
                          SocialLogger trace = {});
  ~SocialWebViewController() override;

  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  /// The pages fit either way, so the window stays as the screen underneath had turned it.
  ui::Orientation orientation() const override;

private:
  void viewDidLoad() override;
  void viewDidLayout() override;
  void clientDidLogin() override;
  void clientDidNotLogin(bool cancelled) override;

  void navigateToProviderSelector();
  void navigateToProvider();
  /// For a connection, adds the session's token. Without one it ends the call and answers false.
  bool authorize(SocialObject& query);
  bool facebookLoginActivated();
  void load(const QString& address, const SocialObject& query);

  bool shouldStartLoad(const QString& address);
  void didSelectProvider(const SocialObject& choice);
  void didFinishLoad();
  void didFailLoad(const QString& description);
  void setLoading(bool loading);

  void fail(int code, const QString& message = {});
  void finish(const SocialResponse& response);

  platform::WeakRef<SocialLoginWorker> worker_;
  Call call_;
  EventType event_;
  ActionType action_;
  SocialLogger trace_;
  bool isFirstAppearance_ = true;
  std::optional<SocialFacebook> facebook_;
  platform::Observations observations_;
  ui::WebView* webView_ = nullptr;
  ui::Spinner* spinner_ = nullptr;
};

}  // namespace velora::social_login

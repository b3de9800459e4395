#pragma once

#include <QPointer>

#include "services/facebook/client/facebook_login_dialog.h"
#include "services/facebook/client/facebook_request.h"

namespace velora::facebook {

class FacebookSessionDelegate : public virtual platform::Tracked {
public:
  virtual void clientDidLogin() {}
  /// Without `cancelled`, the sign-in failed.
  virtual void clientDidNotLogin(bool /*cancelled*/) {}
  virtual void clientDidLogout() {}
};

/// One user's session with Facebook, and the way to its APIs and dialogs. It stores nothing.
class Facebook : public FacebookLoginDialogDelegate {
public:
  using Request = std::shared_ptr<FacebookRequest>;

  explicit Facebook(QString appId) : appId_(std::move(appId)) {}

  /// As the service gave it, not percent-encoded; empty without a session.
  const QString& accessToken() const { return accessToken_; }
  void setAccessToken(const QString& token) { accessToken_ = token; }
  const std::optional<platform::Date>& expirationDate() const { return expirationDate_; }
  void setExpirationDate(std::optional<platform::Date> date) { expirationDate_ = date; }
  bool isSessionValid() const;

  /// Signs in through Facebook's own application, else the browser, else the login dialog; answers whether it was one
  /// of the first two. `localAppId` tells apart applications that share one app id.
  bool authorize(const QStringList& permissions, FacebookSessionDelegate* delegate, const QString& localAppId = {},
                 bool tryBrowser = true);
  /// Takes the answer of a sign-in outside the application. False for any other address.
  bool handleOpenURL(const QUrl& url);
  void logout(FacebookSessionDelegate* delegate);

  Request requestWithGraphPath(const QString& path, Parameters params, const QByteArray& httpMethod,
                               FacebookRequestDelegate* delegate);
  Request requestWithMethodName(const QString& name, Parameters params, const QByteArray& httpMethod,
                                FacebookRequestDelegate* delegate);
  /// The REST call that the parameter "method" names; null without one.
  Request requestWithParams(Parameters params, FacebookRequestDelegate* delegate);

  void dialog(const QString& action, Parameters params, FacebookDialogDelegate* delegate);

  void loginDialogLogin(const QString& token, platform::Date expirationDate) override;
  void loginDialogNotLogin(bool cancelled) override;

protected:
  // What a client of another kind does in its own way.

  /// Called when nothing outside the application takes the sign-in.
  virtual void signInWithDialog(const Parameters& params);
  virtual void addRequestParameters(Parameters& /*params*/) const {}
  virtual void addDialogParameters(Parameters& params) const;
  virtual QString imageBundle() const;

private:
  bool authorizeWithAppAuth(bool tryApplication, bool tryBrowser);
  Parameters signInParameters() const;
  QString ownScheme() const;
  QString getOwnBaseUrl() const;
  Request openUrl(const QString& url, Parameters params, const QByteArray& httpMethod,
                  FacebookRequestDelegate* delegate);

  QString appId_;
  QString localAppId_;
  QStringList permissions_;
  QString accessToken_;
  std::optional<platform::Date> expirationDate_;
  platform::WeakRef<FacebookSessionDelegate> sessionDelegate_;
  QPointer<FacebookDialog> loginDialog_;
};

}  // namespace velora::facebook

#pragma once

#include "services/facebook/client/facebook_dialog.h"

namespace velora::facebook {

/// The expiry of a token that has none.
inline constexpr platform::Date kDistantFuture = platform::Date::since1970(64'092'211'200);

/// When a token ends whose answer gave this "expires_in". None, or 0, means never.
platform::Date expiryAfter(const QString& expiresIn);

/// Every login dialog ends in exactly one of these.
class FacebookLoginDialogDelegate : public virtual platform::Tracked {
public:
  virtual void loginDialogLogin(const QString& token, platform::Date expirationDate) = 0;
  virtual void loginDialogNotLogin(bool cancelled) = 0;
};

/// The dialog of the login page, which takes the token from the page's last redirect.
class FacebookLoginDialog : public FacebookDialog {
public:
  FacebookLoginDialog(QString url, Parameters params, const QString& imageBundle,
                      FacebookLoginDialogDelegate& loginDelegate);

private:
  void dialogDidSucceed(const QUrl& url) override;
  void dialogDidCancel(const QUrl& url) override;
  void dismissWithError(const FacebookError& error) override;

  platform::WeakRef<FacebookLoginDialogDelegate> loginDelegate_;
};

}  // namespace velora::facebook

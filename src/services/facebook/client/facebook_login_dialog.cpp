#include "services/facebook/client/facebook_login_dialog.h"

#include "platform/text.h"

namespace velora::facebook {

platform::Date expiryAfter(const QString& expiresIn) {
  const int seconds = platform::Value(expiresIn).toInt();
  return seconds == 0 ? kDistantFuture : platform::Date::now() + seconds;
}

FacebookLoginDialog::FacebookLoginDialog(QString url, Parameters params, const QString& imageBundle,
                                         FacebookLoginDialogDelegate& loginDelegate)
    : FacebookDialog(std::move(url), std::move(params), imageBundle, nullptr), loginDelegate_(&loginDelegate) {}

void FacebookLoginDialog::dialogDidSucceed(const QUrl& url) {
  const QString text = url.toString(QUrl::FullyEncoded);
  const QString token = getStringFromUrl(text, u"access_token="_s).value_or(QString());
  if (token.isEmpty()) {
    dialogDidCancel(url);
    return;
  }
  dismissWithSuccess(true);
  if (loginDelegate_) {
    loginDelegate_->loginDialogLogin(token, expiryAfter(getStringFromUrl(text, u"expires_in="_s).value_or(QString())));
  }
}

void FacebookLoginDialog::dialogDidCancel(const QUrl& /*url*/) {
  dismissWithSuccess(false);
  if (loginDelegate_) {
    loginDelegate_->loginDialogNotLogin(true);
  }
}

void FacebookLoginDialog::dismissWithError(const FacebookError& error) {
  FacebookDialog::dismissWithError(error);
  if (loginDelegate_) {
    loginDelegate_->loginDialogNotLogin(false);
  }
}

}  // namespace velora::facebook

/*
 * Keeps one user's access token, obtains it by signing in, and adds it to requests and dialogs
 * while it is valid. A sign-in tries the ways outside the application before the login dialog.
 * Answers from outside arrive in handleOpenURL(), those of the dialog in the two loginDialog
 * methods; handleOpenURL() passes its results on to the same two, which tell the session delegate.
 * There is one such delegate at a time, replaced by each authorize() or logout(). Graph and REST
 * requests both go through openUrl().
 */
#include "services/facebook/client/facebook.h"

#include "platform/device/device.h"
#include "platform/device/url_gateway.h"
#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "ui/dialogs/alert.h"
#include "ui/web/web_profile.h"

namespace velora::facebook {
namespace {

const QString kLoginAction = u"oauth"_s;

// Overwrites these three entries if the caller has set them.
Parameters withDialogBasics(Parameters params) {
  params[u"display"_s] = u"touch"_s;
  params[u"sdk"_s] = u"2"_s;
  params[u"redirect_uri"_s] = kDialogSuccessAddress;
  return params;
}

}  // namespace

bool Facebook::isSessionValid() const {
  // A token without a date is not valid, because an empty optional compares less than any date.
  return !accessToken_.isEmpty() && expirationDate_ > platform::Date::now();
}

bool Facebook::authorize(const QStringList& permissions, FacebookSessionDelegate* delegate, const QString& localAppId,
                         bool tryBrowser) {
  // Kept beyond this call, since handleOpenURL() may start another attempt that builds its
  // parameters from them.
  permissions_ = permissions;
  sessionDelegate_ = delegate;
  localAppId_ = localAppId;
  return authorizeWithAppAuth(true, tryBrowser);
}

// The flags let a repeated attempt leave out a way that has already failed. False means that the
// sign-in was left to signInWithDialog(), not that it failed.
bool Facebook::authorizeWithAppAuth(bool tryApplication, bool tryBrowser) {
  const platform::UrlGateway& gateway = platform::UrlGateway::shared();
  // Whoever cannot send the answer back must not be asked.
  if (platform::Device::current().facts().isMultitaskingSupported && gateway.ownSchemes.contains(ownScheme())) {
    Parameters params = signInParameters();
    const QString application = localAppId_.isEmpty() ? u"fbauth://authorize"_s : u"fbauth2://authorize"_s;
    if (tryApplication && gateway.openUrl(QUrl(serializeURL(application, params)))) {
      return true;
    }
    // A browser can only return through the application's own scheme, so this replaces the address
    // that the dialog watches for. The fallback below builds fresh parameters and so keeps the
    // dialog's address.
    params[u"redirect_uri"_s] = getOwnBaseUrl();
    if (tryBrowser && gateway.openUrl(QUrl(serializeURL(dialogBase() + kLoginAction, params)))) {
      return true;
    }
  }
  signInWithDialog(signInParameters());
  return false;
}

Parameters Facebook::signInParameters() const {
  Parameters params = withDialogBasics({{u"client_id"_s, appId_}, {u"type"_s, u"user_agent"_s}});
  if (!permissions_.isEmpty()) {
    params[u"scope"_s] = permissions_.join(u',');
  }
  if (!localAppId_.isEmpty()) {
    params[u"local_client_id"_s] = localAppId_;
  }
  return params;
}

void Facebook::signInWithDialog(const Parameters& params) {
  // The dialog would come up blank and go again, and tell the user nothing.
  if (platform::isUnsetServiceAddress(dialogBase())) {
    ui::showAlert({u"Facebook"_s, platform::unsetServiceAdvice(), platform::localized(u"OK"_s)});
    // Reported as a failure rather than a cancellation, so the delegate still gets an answer.
    loginDialogNotLogin(false);
    return;
  }
  // One that is open will answer for both, and keeps what has been typed into it.
  if (!loginDialog_ || !loginDialog_->isOpen()) {
    loginDialog_ = new FacebookLoginDialog(dialogBase() + kLoginAction, params, imageBundle(), *this);
    loginDialog_->show();
  }
}

// App id 123 with local id "lite" gives "fb123lite". The sign-in leaves the application only if
// this scheme is among the gateway's own.
QString Facebook::ownScheme() const {
  return u"fb"_s + appId_ + localAppId_;
}

QString Facebook::getOwnBaseUrl() const {
  return ownScheme() + u"://authorize"_s;
}

bool Facebook::handleOpenURL(const QUrl& url) {
  if (!url.toString(QUrl::FullyEncoded).startsWith(getOwnBaseUrl())) {
    return false;
  }
  // The answer may come in the fragment or in the query. It is taken still encoded, because
  // parseURLParams() must split it before decoding.
  auto answer = parseURLParams(url.hasFragment() ? url.fragment(QUrl::FullyEncoded) : url.query(QUrl::FullyEncoded));
  // Indexing yields an empty text for a missing name but also inserts it, so the presence of
  // "error_code" is tested with contains() below.
  const QString token = answer[u"access_token"_s];
  const QString error = answer[u"error"_s];
  if (!token.isEmpty()) {
    loginDialogLogin(token, expiryAfter(answer[u"expires_in"_s]));
  } else if (error == u"service_disabled_use_browser") {
    // Facebook's application has declined, so it is skipped this time. The delegate hears nothing
    // until the new attempt ends.
    authorizeWithAppAuth(false, true);
  } else if (error == u"service_disabled") {
    authorizeWithAppAuth(false, false);
  } else {
    // No error at all, or "access_denied", counts as the user's cancellation, but only without an
    // "error_code". With one, even "access_denied" is reported as a failure.
    loginDialogNotLogin(!answer.contains(u"error_code"_s) && (error.isEmpty() || error == u"access_denied"));
  }
  return true;
}

void Facebook::loginDialogLogin(const QString& token, platform::Date expirationDate) {
  // Stored before the delegate is told, so that it can send requests with the new token at once.
  accessToken_ = token;
  expirationDate_ = expirationDate;
  if (sessionDelegate_) {
    sessionDelegate_->clientDidLogin();
  }
}

void Facebook::loginDialogNotLogin(bool cancelled) {
  if (sessionDelegate_) {
    sessionDelegate_->clientDidNotLogin(cancelled);
  }
}

void Facebook::logout(FacebookSessionDelegate* delegate) {
  sessionDelegate_ = delegate;
  // Must come before the token is cleared, because openUrl() adds the token that is held at the
  // time of the call. With no delegate, the outcome goes unheard.
  requestWithMethodName(u"auth.expireSession"_s, {}, "GET", nullptr);
  accessToken_.clear();
  expirationDate_.reset();
  // Cookies left by the dialog's pages could otherwise keep the user signed in there.
  ui::deleteWebCookies(QUrl(dialogBase()));
  if (sessionDelegate_) {
    sessionDelegate_->clientDidLogout();
  }
}

Facebook::Request Facebook::requestWithGraphPath(const QString& path, Parameters params, const QByteArray& httpMethod,
                                                 FacebookRequestDelegate* delegate) {
  return openUrl(graphBase() + path, std::move(params), httpMethod, delegate);
}

Facebook::Request Facebook::requestWithMethodName(const QString& name, Parameters params, const QByteArray& httpMethod,
                                                  FacebookRequestDelegate* delegate) {
  return openUrl(restBase() + name, std::move(params), httpMethod, delegate);
}

Facebook::Request Facebook::requestWithParams(Parameters params, FacebookRequestDelegate* delegate) {
  // Taken out of the parameters, since the name becomes part of the path. A "method" that is not
  // text counts as missing.
  const auto method = params.extract(u"method"_s);
  const QString* name = method ? std::get_if<QString>(&method.mapped()) : nullptr;
  if (!name) {
    platform::logInfo(u"API Method must be specified"_s);
    return nullptr;
  }
  return requestWithMethodName(*name, std::move(params), "GET", delegate);
}

Facebook::Request Facebook::openUrl(const QString& url, Parameters params, const QByteArray& httpMethod,
                                    FacebookRequestDelegate* delegate) {
  // Runs before the token is added, so a valid session's token replaces any "access_token" set by
  // the caller or by an override. Without a valid session, such an entry stays.
  addRequestParameters(params);
  if (isSessionValid()) {
    params[u"access_token"_s] = accessToken_;
  }
  auto request = std::make_shared<FacebookRequest>(url, std::move(params), httpMethod, delegate);
  request->connect();
  return request;
}

void Facebook::dialog(const QString& action, Parameters params, FacebookDialogDelegate* delegate) {
  params = withDialogBasics(std::move(params));
  if (action == kLoginAction) {
    params[u"type"_s] = u"user_agent"_s;
    // The qualified call bypasses overrides, so asking for the login dialog by name opens this
    // class's own. Its result goes to the session delegate, not to `delegate`.
    Facebook::signInWithDialog(params);
    return;
  }
  // As with requests, the session's token is added last and wins over an entry of the same name.
  addDialogParameters(params);
  if (isSessionValid()) {
    params[u"access_token"_s] = accessToken_;
  }
  (new FacebookDialog(dialogBase() + action, std::move(params), imageBundle(), delegate))->show();
}

void Facebook::addDialogParameters(Parameters& params) const {
  params[u"app_id"_s] = appId_;
}

QString Facebook::imageBundle() const {
  return u"FacebookDialog.bundle"_s;
}

}  // namespace velora::facebook

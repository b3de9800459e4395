#include "services/facebook/facebook_connector.h"

#include "model/settings/settings.h"
#include "platform/secret_store.h"
#include "platform/text.h"
#include "platform/user_defaults.h"
#include "services/account/config.h"

namespace velora::facebook {
namespace {

using platform::SecretStore;
using platform::UserDefaults;
using platform::Value;

constexpr platform::DefaultsKey kOauthAccessToken{"kOauthAccessToken"};
constexpr platform::DefaultsKey kExpirationDateKey{"FacebookExpirationDateKey"};
const QString kLocalAppId = u"velora"_s;

const QString& appId() {
  return account::CCConfig::sharedConfig().currentEnvironment().fbAppId;
}

/// Nulls remove them.
void storeToken(const Value& token, const Value& expirationDate) {
  SecretStore::shared().set(kOauthAccessToken, token);
  UserDefaults::standard().set(kExpirationDateKey, expirationDate);
  UserDefaults::standard().synchronize();
}

void storeUser(const Value& user) {
  const auto name = [&user](const QString& key) {
    return user[key].isText() ? std::optional(user[key].toText()) : std::nullopt;
  };
  model::setFacebookId(user[u"id"_s].toText());
  model::setFacebookProfileName(name(u"first_name"_s), name(u"last_name"_s));
}

}  // namespace

FacebookConnector::FacebookConnector() : facebook_(appId()) {
  loadToken();
}

QString FacebookConnector::URLScheme() const {
  return u"fb"_s + appId() + kLocalAppId;
}

void FacebookConnector::loadToken() {
  if (const Value token = SecretStore::shared().value(kOauthAccessToken); token.isText()) {
    facebook_.setAccessToken(token.toText());
    facebook_.setExpirationDate(UserDefaults::standard().date(kExpirationDateKey).value_or(kDistantFuture));
  }
}

void FacebookConnector::setAccessToken(const QString& token) {
  // The stored expiry is that of the token before.
  storeToken(token, kDistantFuture);
  loadToken();
}

void FacebookConnector::signinAndDo(Callback onLogin, Callback onError) {
  loginRequest_ = {.onLogin = std::move(onLogin), .onLoginFailed = std::move(onError)};
  signinAndAuthorize();
}

void FacebookConnector::signinAndAuthorize() {
  facebook_.authorize({u"offline_access"_s, u"publish_stream"_s, u"email"_s, u"user_birthday"_s}, this, kLocalAppId);
}

void FacebookConnector::logout() {
  storeToken({}, {});
  facebook_.logout(this);
}

void FacebookConnector::logoutAndDo(Callback onLogout) {
  loginRequest_ = {.onLogout = std::move(onLogout)};
  logout();
}

void FacebookConnector::clientDidLogin() {
  storeToken(facebook_.accessToken(), facebook_.expirationDate().value_or(kDistantFuture));
  post(kDidLogin);
  tellObservers(&FacebookLoginObserver::facebookDidLogin);
  forgetUser();
  // A request without a session would open the sign-in again.
  if (isSessionValid()) {
    userIdRequest_ = getUserId();
    userIdRequest_->onSuccess(storeUser);
  }
  answerLoginRequest(&FacebookLoginRequest::onLogin);
}

void FacebookConnector::clientDidNotLogin(bool cancelled) {
  post(kDidNotLogin, platform::Dictionary{{kDataKey, cancelled}});
  tellObservers(&FacebookLoginObserver::facebookDidNotLogin);
  forgetUser();
  answerLoginRequest(&FacebookLoginRequest::onLoginFailed);
}

void FacebookConnector::clientDidLogout() {
  post(kDidLogout);
  tellObservers(&FacebookLoginObserver::facebookDidLogout);
  forgetUser();
  answerLoginRequest(&FacebookLoginRequest::onLogout);
}

void FacebookConnector::forgetUser() {
  // Its late reply would bring the user back.
  if (const RequestHandle request = std::exchange(userIdRequest_, nullptr)) {
    request->cancel();
  }
  model::setFacebookId({});
}

void FacebookConnector::answerLoginRequest(Callback FacebookLoginRequest::*outcome) {
  // Taken out first, since the callback may ask for the next sign-in.
  if (const Callback callback = std::exchange(loginRequest_, {}).*outcome) {
    callback();
  }
}

void FacebookConnector::post(platform::NotificationName name, const Value& userInfo) {
  platform::NotificationCenter::defaultCenter().post(name, this, userInfo);
}

void FacebookConnector::addLoginObserver(FacebookLoginObserver& observer) {
  removeLoginObserver(observer);
  loginObservers_.emplace_back(&observer);
}

void FacebookConnector::removeLoginObserver(FacebookLoginObserver& observer) {
  std::erase_if(loginObservers_, [&](const auto& known) { return !known || known.get() == &observer; });
}

void FacebookConnector::tellObservers(void (FacebookLoginObserver::*event)()) {
  for (const auto& observer : std::vector(loginObservers_)) {
    if (observer) {
      (observer.get()->*event)();
    }
  }
}

}  // namespace velora::facebook

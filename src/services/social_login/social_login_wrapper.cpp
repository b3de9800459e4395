/*
 * Signs a user in in three steps: the social login, a `getSessionInfo` request for its tokens, and
 * the account service's sign-in with the ticket from it. `step` links the first two to what
 * follows; a failure on the way ends in `abandon`, which clears the identity and reports to
 * `done_`. Calls to the login service carry a `Handler` as their context, and
 * `socialDidReceiveResponse` runs it. The user's data is kept in the defaults and updated when a
 * connection is added or removed.
 */
#include "services/social_login/social_login_wrapper.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "platform/user_defaults.h"
#include "services/account/profile.h"
#include "services/account/sign_in_request.h"
#include "services/social_login/addresses.h"
#include "ui/core/callback.h"

namespace velora::social_login {

using account::ServiceError;
using platform::localized;
using platform::UserDefaults;
using platform::Value;

namespace {

constexpr platform::DefaultsKey kUserInfo{"CCUserInfo"};
// Those of the sharing connector, which takes the token over.
const QString kFacebookPermissions = u"offline_access,publish_stream,email,user_birthday"_s;

// A cancellation gives an empty result, which callers tell from a failure by the missing error.
SignInResult failureOf(const SocialResponse& response) {
  if (response.errorCode == kCanceledByUser) {
    return {};
  }
  if (response.errorCode == kNoConnection) {
    return {.error = ServiceError{ServiceError::Kind::Unreachable,
                                  localized(u"The login service cannot be reached. Check your connection."_s)}};
  }
  return {.error = ServiceError{ServiceError::Kind::Faulty,
                                localized(u"The social network could not sign you in. Please try again."_s)}};
}

ServiceError explained(ServiceError error) {
  if (error.reason == u"email_taken") {
    error.description = localized(u"There is an account with this email address already. Log in with email."_s);
  } else if (error.reason == u"invalid_identity") {
    error.description = localized(u"Velora could not confirm who you are. Please try again."_s);
  }
  return error;
}

// The first match counts, and case is ignored: "facebook" finds an identity stored as "Facebook".
// Without a match the result is an empty value.
Value identityAt(const QString& provider, const Value& user) {
  for (const Value& identity : user[u"identities"_s].toArray()) {
    if (identity[u"provider"_s].toText().compare(provider, Qt::CaseInsensitive) == 0) {
      return identity;
    }
  }
  return {};
}

void storeUserInfo(const SocialObject& user) {
  UserDefaults::standard().set(kUserInfo, user.toDictionary());
}

}  // namespace

CCSocialLoginWrapper::CCSocialLoginWrapper() : socialLogin_(account::CCGetProfile().socialLoginKey) {
  socialLogin_.setEventDelegate(this);
}

CCSocialLoginWrapper::~CCSocialLoginWrapper() = default;

void CCSocialLoginWrapper::login(const QString& provider, const QString& displayName, ui::Screen& presenter,
                                 std::function<void(const SignInResult&)> done) {
  // Ends an earlier sign-in first, whose `done` gets the empty result of a cancellation. The new
  // `done` must be stored after it, or it would be the one called.
  logout();
  done_ = std::move(done);
  // The sign-in pages would come up blank, and then fail as if the connection were at fault.
  if (platform::isUnsetServiceAddress(providerPageAddress())) {
    abandon({.error = ServiceError{ServiceError::Kind::Unreachable, platform::unsetServiceAdvice()}});
    return;
  }
  SocialObject params({{u"provider"_s, provider},
                       {u"displayName"_s, displayName},
                       {u"facebookExtraPermissions"_s, kFacebookPermissions}});
  if (!facebookAppId_.isEmpty()) {
    params.put(u"facebookAppId"_s, facebookAppId_);
    params.put(u"facebookSSOFallback"_s, "webview");
  }
  const Handler onLogin = step([this, provider](const SocialObject& user) {
    const Handler onSession = step(std::bind_front(&CCSocialLoginWrapper::signIn, this, provider, user));
    socialLogin_.sendRequest(u"identity.getSessionInfo"_s,
                             SocialObject(platform::Dictionary{{u"provider"_s, provider}}), this, onSession);
  });
  socialLogin_.setViewController(&presenter);
  socialLogin_.login(params, this, onLogin);
}

CCSocialLoginWrapper::Handler CCSocialLoginWrapper::step(std::function<void(const SocialObject&)> next) {
  // `abandon` renews `identity_`, so an answer to a sign-in that was given up is dropped and
  // cannot act on the next one.
  return identity_.guard([this, next = std::move(next)](const SocialResponse& response) {
    if (response.succeeded()) {
      next(response.data);
    } else {
      abandon(failureOf(response));
    }
  });
}

void CCSocialLoginWrapper::signIn(const QString& provider, const SocialObject& user, const SocialObject& session) {
  // Ahead of the reply, since the observers of the new session read them.
  provider_ = provider;
  sessionInfo_ = session.toDictionary();
  providerIdentity_ = identityAt(provider, user.toDictionary());

  signInRequest_ = std::make_unique<account::APISocialLoginRequest>(session.getString(u"ticket"_s, {}));
  signInRequest_->onSuccess = [this, user](const Value& member) {
    // Not stored before the account service has accepted the ticket, so a refused sign-in adds no
    // user data to the defaults.
    storeUserInfo(user);
    ui::notify(std::exchange(done_, {}), SignInResult{.user = member});
  };
  signInRequest_->onFailure = [this](const ServiceError& error) { abandon({.error = explained(error)}); };
  signInRequest_->start();
}

// The order matters: pending answers are cut off first, and `done_` is called last and is already
// emptied by then. A callback that starts a new sign-in thus finds the old state cleared, and its
// own `done` stays in place.
void CCSocialLoginWrapper::abandon(const SignInResult& result) {
  identity_.renew();
  signInRequest_.reset();
  provider_.clear();
  sessionInfo_ = {};
  providerIdentity_ = {};
  UserDefaults::standard().remove(kUserInfo);
  socialLogin_.logout();
  ui::notify(std::exchange(done_, {}), result);
}

void CCSocialLoginWrapper::getUserInfoFromServer() {
  // Guarded, because a reply after `abandon` would put back the user data it has removed. After a
  // failure the stored copy stays.
  const Handler store = identity_.guard([](const SocialResponse& response) {
    if (response.succeeded()) {
      storeUserInfo(response.data);
    }
  });
  socialLogin_.sendRequest(u"identity.getUserInfo"_s, {}, this, store);
}

Value CCSocialLoginWrapper::userInfo() {
  return UserDefaults::standard().value(kUserInfo);
}

QString CCSocialLoginWrapper::providers() const {
  // Once the session has expired the service publishes nothing, and the connectors must use their own tokens.
  return socialLogin_.getSession() ? userInfo()[u"providers"_s].toText() : QString();
}

void CCSocialLoginWrapper::sendRequest(const QString& method, const platform::Dictionary& params,
                                       std::function<void(const Value&)> done) {
  // Not guarded by `identity_`, so `done` also gets the answer to a request that outlasts the
  // sign-in. It gets the data alone, without the error code.
  const Handler answer = [done = std::move(done)](const SocialResponse& response) {
    done(response.data.toDictionary());
  };
  socialLogin_.sendRequest(method, SocialObject(params), this, answer);
}

void CCSocialLoginWrapper::socialDidReceiveResponse(const QString& /*method*/, const SocialResponse& response,
                                                    const std::any& context) {
  // The cast needs exactly a `Handler`: a bare lambda passed as the context would make it throw
  // `std::bad_any_cast`.
  std::any_cast<const Handler&>(context)(response);
}

void CCSocialLoginWrapper::socialDidAddConnection(const QString& /*provider*/, const SocialObject& user,
                                                  const std::any& /*context*/) {
  storeUserInfo(user);
}

void CCSocialLoginWrapper::socialDidRemoveConnection(const QString& /*provider*/, const std::any& /*context*/) {
  // The event brings no user, unlike that of an added connection, so the data is fetched anew.
  getUserInfoFromServer();
}

}  // namespace velora::social_login

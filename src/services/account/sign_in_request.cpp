/*
 * Sends the ways of signing in through one base request, which adds the client's credentials from
 * the profile and turns the reply into a session. The derived constructors differ in path and
 * parameters alone. A usable session goes to the profile's storage and the caller is then told,
 * while an incomplete one ends as a failure. The profile must be set before any of these requests
 * is built.
 */
#include "services/account/sign_in_request.h"

#include "platform/text.h"
#include "services/account/profile.h"

namespace velora::account {

using platform::Dictionary;
using platform::Value;

namespace {

// Works on its own copy of the parameters. A client key that is already among them is overwritten
// by the profile's value.
Dictionary withClient(Dictionary parameters) {
  const CCProfile& profile = CCGetProfile();
  parameters[u"client_id"_s] = profile.mspApiKey;
  parameters[u"client_secret"_s] = profile.mspSecretKey;
  parameters[u"membershipId"_s] = profile.membershipId;
  return parameters;
}

}  // namespace

APISignInRequest::APISignInRequest(QString path, Dictionary parameters)
    : APIRequest(Access::Open, std::move(path), withClient(std::move(parameters))) {}

void APISignInRequest::didReceive(const Value& reply) {
  const Value& user = reply[u"user"_s];
  // The reply gives the token's lifetime in seconds, which becomes a point in time here: 3600
  // means an hour after this line runs, not after the server answered.
  const CCSession session{.accessToken = reply[u"access_token"_s].toText(),
                          .accessTokenExpiry = platform::Date::now() + reply[u"expires_in"_s].toDouble(),
                          .refreshToken = reply[u"refresh_token"_s].toText(),
                          .pin = reply[u"pin"_s].toText(),
                          .upmId = user[u"id"_s].toText(),
                          .veloraId = user[u"veloraId"_s].toText(),
                          .screenName = user[u"screenName"_s].toText(),
                          .email = user[u"email"_s].toText()};
  // These four are required. The names and the e-mail address may be empty without the sign-in
  // failing.
  if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.pin.isEmpty() ||
      session.upmId.isEmpty()) {
    didFail(ServiceError::unreadable());
    return;
  }
  // Observers of the session may destroy this request.
  const auto success = onSuccess;
  // The profile is looked up again, so the session goes to the storage of the profile in force
  // when the reply arrives.
  CCGetProfile().sessionStorage->beginSession(session, user);
  tell(success, user);
}

APILoginRequest::APILoginRequest(const QString& email, const QString& password)
    : APISignInRequest(u"/v1.0/login"_s, {{u"email"_s, email}, {u"password"_s, password}}) {}

APISocialLoginRequest::APISocialLoginRequest(const QString& ticket)
    : APISignInRequest(u"/v1.0/login/social"_s, {{u"ticket"_s, ticket}}) {}

// Fields go out as they stand, with the optional ones included even when empty. `fieldsInError` is
// a separate step that is not run here.
APIRegisterRequest::APIRegisterRequest(const Registration& registration)
    : APISignInRequest(u"/v1.0/register"_s, {{u"screenName"_s, registration.screenName},
                                             {u"email"_s, registration.email},
                                             {u"password"_s, registration.password},
                                             {u"gender"_s, registration.gender},
                                             {u"birthday"_s, registration.birthday},
                                             {u"postalCode"_s, registration.postalCode},
                                             {u"newsletter"_s, registration.wantsNewsletter},
                                             {u"locale"_s, CCProfile::localeForServer()}}) {}

}  // namespace velora::account

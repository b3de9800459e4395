/*
 * Covers both ends of a login or connect page: the query that opens it, and the reading of the
 * redirect that ends it. loginPageQuery() gathers the fixed fields, the caller's options and a
 * Facebook token if there is one. responseToRedirect() turns the parameters that come back into a
 * response, checking for a missing result, then a reported error, then a login without a token.
 */
#include "services/social_login/login_pages.h"

#include "platform/text.h"
#include "services/facebook/client/facebook.h"
#include "services/social_login/addresses.h"

namespace velora::social_login {

SocialObject loginPageQuery(const SocialContext& call, const QString& apiKey, const facebook::Facebook* facebook) {
  SocialObject query({{u"response_type"_s, "token"},
                      {u"client_id"_s, apiKey},
                      {u"redirect_uri"_s, redirectAddress()},
                      {u"x_provider"_s, call.provider()},
                      {u"x_secret_type"_s, "oauth1"}});
  // Maps the page's parameter name to the caller's. The last depends on the provider: for
  // "facebook" it is "facebookExtraPermissions". Options the caller did not give are left out of
  // the query.
  const std::map<QString, QString> passedOn{{u"x_force_authentication"_s, u"forceAuthentication"_s},
                                            {u"x_cid"_s, u"cid"_s},
                                            {u"x_lang"_s, u"lang"_s},
                                            {u"x_extraPermissions"_s, call.provider() + u"ExtraPermissions"_s}};
  for (const auto& [name, parameter] : passedOn) {
    if (const auto value = call.params.getString(parameter)) {
      query.put(name, *value);
    }
  }
  if (facebook && !facebook->accessToken().isEmpty()) {
    query.put(u"x_providerToken"_s, facebook->accessToken());
    // An expiry of kDistantFuture stands for no real date, so the token then goes without one.
    // Otherwise it is sent in whole seconds since 1970.
    if (const auto& expiry = facebook->expirationDate(); expiry && *expiry != facebook::kDistantFuture) {
      query.put(u"x_providerTokenExpiration"_s, static_cast<qint64>(expiry->secondsSince1970()));
    }
  }
  return query;
}

SocialResponse responseToRedirect(const std::optional<SocialObject>& result, EventType event, const QString& format,
                                  SocialLogger trace) {
  const auto failure = [&](int code, const QString& message = {}) {
    // Code 0 is replaced, so that an error without a usable number still gets an error code.
    return SocialResponse::withError(code != 0 ? code : kUnspecifiedError, format, methodOf(event), trace, message);
  };
  if (!result) {
    return failure(kUnspecifiedError);
  }
  trace.addKey(u"WebViewRequest.onResult"_s, result->stringValue());
  if (const auto description = result->getString(u"error_description"_s)) {
    // The description holds the code and the message with a hyphen between them: "403 - Denied" is
    // split into "403" and "Denied".
    const platform::Value code = description->section(u'-', 0, 0).trimmed();
    return failure(code.toInt(), description->section(u'-', 1, 1).trimmed());
  }
  // Only a login has to bring a token. A connection without one goes on to succeed.
  if (event == EventType::Login && result->getString(u"access_token"_s, {}).isEmpty()) {
    return failure(kInvalidSession);
  }
  return SocialResponse::withResponseData(*result, trace);
}

}  // namespace velora::social_login

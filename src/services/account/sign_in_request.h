#pragma once

#include "services/account/api_request.h"
#include "services/account/registration.h"

namespace velora::account {

/// A call that answers with a session, which it hands to the profile's storage before `onSuccess`. Other ways of
/// signing in derive from it.
class APISignInRequest : public APIRequest {
public:
  std::function<void(const platform::Value& user)> onSuccess;
  std::function<void(const ServiceError&)> onFailure;

protected:
  APISignInRequest(QString path, platform::Dictionary parameters);

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const ServiceError& error) override { tell(onFailure, error); }
};

/// Refusals have the reason "unknown_user" or "wrong_password".
class APILoginRequest : public APISignInRequest {
public:
  APILoginRequest(const QString& email, const QString& password);
};

/// Takes the social login service's ticket. Refusals have the reason "invalid_identity" or "email_taken".
class APISocialLoginRequest : public APISignInRequest {
public:
  explicit APISocialLoginRequest(const QString& ticket);
};

/// Refusals have the reason "email_taken", "screen_name_taken" or "invalid".
class APIRegisterRequest : public APISignInRequest {
public:
  explicit APIRegisterRequest(const Registration& registration);
};

}  // namespace velora::account

#pragma once

#include "services/account/api_request.h"

namespace velora::account {

/// Asks whether an e-mail address has an account. Needs no session.
class APICheckMailRequest : public APIRequest {
public:
  explicit APICheckMailRequest(const QString& mail);

  /// The avatar's address is empty when there is none.
  std::function<void(bool exists, const QString& screenName, const QString& avatarURL)> accountWithMailExists;
  std::function<void(const ServiceError&)> checkMailError;

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const ServiceError& error) override { tell(checkMailError, error); }
};

/// Changes the signed-in user's "visibility", "firstName", "lastName" or "imageUrl".
class APIUpdateUserRequest : public APIRequest {
public:
  explicit APIUpdateUserRequest(platform::Dictionary changes);

  std::function<void(const platform::Value& user)> didCompleteWithUser;
  std::function<void(const ServiceError&)> didFailWithError;

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const ServiceError& error) override { tell(didFailWithError, error); }
};

class APIGetFriendsRequest : public APIRequest {
public:
  APIGetFriendsRequest();

  /// Each friend has an "id" and a "displayName", and may have "firstName", "lastName" and "imageUrl".
  std::function<void(const platform::Array& friends)> gotFriendsInfo;
  std::function<void(const ServiceError&)> getFriendsInfoFailedWithError;

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const ServiceError& error) override { tell(getFriendsInfoFailedWithError, error); }
};

}  // namespace velora::account

#pragma once

#include "services/account/api_request.h"

namespace velora::account {

/// A signed-in call whose only answer is that it worked.
class APIAcknowledgedRequest : public APIRequest {
public:
  std::function<void()> onSuccess;
  std::function<void(const ServiceError&)> onFailure;

protected:
  APIAcknowledgedRequest(QString path, platform::Dictionary parameters);

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const ServiceError& error) override { tell(onFailure, error); }
};

/// Tells the service which push notifications the user wants.
class APISetNotificationsRequest : public APIAcknowledgedRequest {
public:
  explicit APISetNotificationsRequest(platform::Dictionary preferences);
};

class APISetPushDeviceTokenRequest : public APIAcknowledgedRequest {
public:
  APISetPushDeviceTokenRequest(const QByteArray& token, const QString& locale);
};

class APIDeletePushDeviceTokenRequest : public APIAcknowledgedRequest {
public:
  explicit APIDeletePushDeviceTokenRequest(const QByteArray& token);
};

}  // namespace velora::account

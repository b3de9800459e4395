#pragma once

#include "services/account/api_request.h"

namespace velora::sync {

/// Tells the service that the user has shared a run on a social network, or has turned sharing there on or off.
class APIAuditRequest : public account::APIRequest {
public:
  enum class Type { Activity = 0, PreferenceOn = 1, PreferenceOff = 2 };

  /// `socialInfo` has "social_network", "social_id" and "social_email".
  APIAuditRequest(bool preference, const platform::Dictionary& socialInfo);
  APIAuditRequest(qint64 activityId, const QString& message, bool preference, const platform::Dictionary& socialInfo);

  Type type() const { return type_; }

  std::function<void()> auditRequestDidComplete;
  std::function<void(const account::ServiceError&)> didFailWithError;

private:
  void didReceive(const platform::Value& reply) override;
  void didFail(const account::ServiceError& error) override { tell(didFailWithError, error); }

  Type type_;
};

}  // namespace velora::sync

#pragma once

#include "net/http/http_request.h"
#include "services/social_login/social_response.h"

namespace velora::social_login {

class SocialSettings;

inline const QString kSdkVersion = QStringLiteral("mobile_1.0.0");

/// How a request shows that it holds the session's secret. Either way it travels over HTTPS, or stays on loopback.
enum class Proof { Signature, Secret };

/// One call of a REST method, within the session if there is one. When the service finds its timestamp stale, it is
/// sent once more by the service's clock.
class SocialRequest {
public:
  /// The method must not be empty.
  SocialRequest(const QString& apiKey, const QString& method, SocialObject params, Proof proof, SocialLogger trace,
                SocialSettings& settings);

  /// `done` is called once, on a later turn, and may destroy the request.
  void sendRequest(std::function<void(const SocialResponse&)> done);

private:
  void send();
  void sign();
  void didFinishLoading();
  void finish(const SocialResponse& response);

  QString method_;
  SocialObject params_;
  Proof proof_;
  SocialLogger trace_;
  SocialSettings& settings_;
  QString sessionToken_;
  QString secretKey_;
  bool hasRetried_ = false;
  std::function<void(const SocialResponse&)> done_;
  net::HTTPRequest exchange_;
};

/// Makes the exchange a post of these parameters, which count as credentials.
void setFormBody(net::HTTPRequest& exchange, const SocialObject& params);

}  // namespace velora::social_login

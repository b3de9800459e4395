#pragma once

#include <deque>

#include "net/http/http_request.h"
#include "services/social_login/social_response.h"

namespace velora::social_login {

/// Fetches the service's configuration, and reports the outcomes that its rules ask for: in the background, one at a
/// time, and none before the configuration is known.
class ErrorReporter {
public:
  explicit ErrorReporter(QString apiKey);

  void sendErrorReport(const QString& method, const SocialResponse& response);

private:
  void sendNext();
  bool isWanted(const QString& method, int errorCode) const;

  QString apiKey_;
  platform::Array rules_;
  std::deque<std::pair<QString, SocialResponse>> waiting_;
  net::HTTPRequest configRequest_;
  net::HTTPRequest reportRequest_;
};

}  // namespace velora::social_login

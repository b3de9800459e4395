#pragma once

#include "net/oauth/oauth_request.h"

namespace velora::net {

struct OAuthServiceTicket {
  /// Holds the response too.
  const OAuthRequest& request;
  /// A reply has come, with a status below 400.
  bool didSucceed;
};

/// Sends one signed request at a time. Destroying it cancels that request.
class OAuthDataFetcher {
public:
  using FinishHandler = std::function<void(const OAuthServiceTicket&, const QByteArray& data)>;
  using FailHandler = std::function<void(const OAuthServiceTicket&, const HTTPError&)>;

  /// Any whole reply goes to `didFinish`, whatever its status. Either handler may fetch again.
  void fetchDataWithRequest(std::unique_ptr<OAuthRequest> request, FinishHandler didFinish, FailHandler didFail);
  /// Nobody is told.
  void cancel() { request_.reset(); }

private:
  std::unique_ptr<OAuthRequest> request_;
};

}  // namespace velora::net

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

/// Keeps one signed request, which its owner starts and may stop. The handlers are those of `OAuthDataFetcher`, and
/// are called on a later turn, so they may destroy the fetcher.
class OAuthAsynchronousDataFetcher {
public:
  using FinishHandler = OAuthDataFetcher::FinishHandler;
  using FailHandler = OAuthDataFetcher::FailHandler;

  OAuthAsynchronousDataFetcher(std::unique_ptr<OAuthRequest> request, FinishHandler didFinish, FailHandler didFail);

  /// Signs the request as it is now and sends it; once it has ended, it may be started again.
  void start();
  /// Nobody is told.
  void cancel() { request_->clearDelegatesAndCancel(); }
  const OAuthRequest& request() const { return *request_; }

private:
  std::unique_ptr<OAuthRequest> request_;
  FinishHandler didFinish_;
  FailHandler didFail_;
};

}  // namespace velora::net

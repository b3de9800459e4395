/*
 * Connects a request's two outcomes to the caller's handlers, each with a ticket that refers to
 * the request. The first class gives up its request before it calls a handler, while the second
 * keeps request and handlers so that start can run again.
 */
#include "net/oauth/oauth_data_fetcher.h"

namespace velora::net {

void OAuthDataFetcher::fetchDataWithRequest(std::unique_ptr<OAuthRequest> request, FinishHandler didFinish,
                                            FailHandler didFail) {
  request_ = std::move(request);
  request_->onFinish = [this, didFinish = std::move(didFinish)](HTTPRequest&) {
    // With request_ already empty, a new fetch from the handler does not destroy the ended
    // request. This local keeps it alive until the handler returns, and the ticket is valid no
    // longer than that.
    const auto ended = std::move(request_);
    didFinish({*ended, ended->responseStatusCode() < 400}, ended->responseData());
  };
  request_->onFail = [this, didFail = std::move(didFail)](HTTPRequest&) {
    const auto ended = std::move(request_);
    didFail({*ended, false}, *ended->error());
  };
  request_->startAsynchronous();
}

OAuthAsynchronousDataFetcher::OAuthAsynchronousDataFetcher(std::unique_ptr<OAuthRequest> request,
                                                           FinishHandler didFinish, FailHandler didFail)
    : request_(std::move(request)), didFinish_(std::move(didFinish)), didFail_(std::move(didFail)) {}

void OAuthAsynchronousDataFetcher::start() {
  request_->onFinish = [this](HTTPRequest& ended) {
    didFinish_({*request_, ended.responseStatusCode() < 400}, ended.responseData());
  };
  request_->onFail = [this](HTTPRequest& ended) { didFail_({*request_, false}, *ended.error()); };
  request_->startAsynchronous();
}

}  // namespace velora::net

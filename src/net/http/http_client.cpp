/*
 * Holds the session that requests share, made on first use, and keeps ownerless requests alive
 * until they end.
 */
#include "net/http/http_client.h"

#include "net/http/http_request.h"
#include "platform/network/network_backend.h"

namespace velora::net {

HTTPClient::HTTPClient(std::function<bool()> isOnline) : isOnline_(std::move(isOnline)) {}

// Defined here, where the types that the header only declares are complete.
HTTPClient::~HTTPClient() = default;

void HTTPClient::send(std::unique_ptr<HTTPRequest> request) {
  // A list, because `entry` must stay valid while other requests come and go.
  const auto entry = unowned_.insert(unowned_.end(), std::move(request));
  for (HTTPRequest::Handler* handler : {&(*entry)->onFinish, &(*entry)->onFail}) {
    *handler = [this, entry, callersHandler = std::move(*handler)](HTTPRequest& ended) {
      if (callersHandler) {
        callersHandler(ended);
      }
      // Comes last, since it destroys the request that `ended` refers to.
      unowned_.erase(entry);
    };
  }
  (*entry)->startAsynchronous();
}

platform::HTTPSession& HTTPClient::session() {
  // Made late, since loading the network library and its TLS backend would slow every launch.
  if (!session_) {
    session_ = platform::networkBackend().makeHTTPSession();
  }
  return *session_;
}

}  // namespace velora::net

#include "net/http/http_client.h"

#include <QNetworkAccessManager>

#include "net/http/http_request.h"

namespace velora::net {

HTTPClient::HTTPClient(std::function<bool()> isOnline) : isOnline_(std::move(isOnline)) {}

HTTPClient::~HTTPClient() = default;

void HTTPClient::send(std::unique_ptr<HTTPRequest> request) {
  const auto entry = unowned_.insert(unowned_.end(), std::move(request));
  for (HTTPRequest::Handler* handler : {&(*entry)->onFinish, &(*entry)->onFail}) {
    *handler = [this, entry, callersHandler = std::move(*handler)](HTTPRequest& ended) {
      if (callersHandler) {
        callersHandler(ended);
      }
      unowned_.erase(entry);
    };
  }
  (*entry)->startAsynchronous();
}

QNetworkAccessManager& HTTPClient::manager() {
  // Made late, since loading the TLS backend would slow every launch.
  if (!manager_) {
    manager_ = std::make_unique<QNetworkAccessManager>();
  }
  return *manager_;
}

}  // namespace velora::net

#pragma once

#include <functional>
#include <list>
#include <memory>

#include "platform/shared.h"

namespace velora::platform {
class HTTPSession;
}  // namespace velora::platform

namespace velora::net {

class HTTPRequest;

/// The connections that all requests share. Must outlive the requests under way.
class HTTPClient : public platform::Shared<HTTPClient> {
public:
  /// While `isOnline` answers false, requests fail without trying.
  explicit HTTPClient(std::function<bool()> isOnline = {});
  ~HTTPClient();

  /// Starts a request that has no owner, and keeps it until its handler has been called.
  void send(std::unique_ptr<HTTPRequest> request);

private:
  friend class HTTPRequest;

  bool isOnline() const { return !isOnline_ || isOnline_(); }
  platform::HTTPSession& session();

  std::function<bool()> isOnline_;
  std::unique_ptr<platform::HTTPSession> session_;
  std::list<std::unique_ptr<HTTPRequest>> unowned_;
};

}  // namespace velora::net

/*
 * Exports one function with a C name that hands out the Qt-based backend, so that a loader can
 * find it by that name.
 */
#include "platform/network/backend/http_session.h"
#include "platform/network/backend/network_watch.h"

namespace velora::platform {
namespace {

class ModuleBackend : public NetworkBackend {
public:
  std::unique_ptr<HTTPSession> makeHTTPSession() override { return makeQtHTTPSession(); }
  std::unique_ptr<NetworkWatch> watchNetwork(std::function<void(NetworkLink)> changed) override {
    return watchQtNetwork(std::move(changed));
  }
};

}  // namespace
}  // namespace velora::platform

extern "C" Q_DECL_EXPORT velora::platform::NetworkBackend* veloraNetworkBackend() {
  // Built on the first call and kept; the caller does not own it.
  static velora::platform::ModuleBackend backend;
  return &backend;
}

#include "platform/network/network_backend.h"

#include "platform/module.h"

namespace velora::platform {

NetworkBackend& networkBackend() {
  static NetworkBackend* const loaded = loadModule<NetworkBackend*()>(kNetworkBackendModule, kNetworkBackendEntry)();
  return *loaded;
}

}  // namespace velora::platform

/*
 * Loads the network module at the first call of `networkBackend` and returns the same backend from
 * then on.
 */
#include "platform/network/network_backend.h"

#include "platform/module.h"

namespace velora::platform {

// The entry point is backend/backend_module.cpp's.
constexpr Module kNetworkModule{.file = "velora_network_backend", .entry = "veloraNetworkBackend"};

NetworkBackend& networkBackend() {
  static NetworkBackend* const loaded = loadModule<NetworkBackend>(kNetworkModule);
  return *loaded;
}

}  // namespace velora::platform

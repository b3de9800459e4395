/*
 * Holds the current link, translates it into reachability flags and posts a notification when it
 * really changes. The system watch reports through the same setter that other callers use.
 */
#include "platform/device/network_monitor.h"

#include "platform/network/network_backend.h"

namespace velora::platform {

NetworkMonitor::NetworkMonitor() = default;

NetworkMonitor::~NetworkMonitor() = default;

quint32 NetworkMonitor::reachabilityFlags(bool linkLocal) const {
  switch (link_) {
    case NetworkLink::WiFi:
      // For Wi-Fi alone `linkLocal` matters: it adds the direct bit, giving 0x20002 instead of
      // 0x2.
      return reachability::kReachable | (linkLocal ? reachability::kIsDirect : 0);
    case NetworkLink::Cellular:
      return reachability::kReachable | reachability::kIsCellular;
    case NetworkLink::None:
      break;
  }
  return 0;
}

void NetworkMonitor::setLink(NetworkLink link) {
  if (std::exchange(link_, link) != link) {
    NotificationCenter::defaultCenter().post(kNetworkLinkDidChange);
  }
}

void NetworkMonitor::followSystem() {
  watch_ = networkBackend().watchNetwork([this](NetworkLink link) { setLink(link); });
}

}  // namespace velora::platform

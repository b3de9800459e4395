#pragma once

#include <memory>

#include "platform/network/network_link.h"
#include "platform/notification_center.h"
#include "platform/shared.h"

namespace velora::platform {

class NetworkWatch;

inline constexpr NotificationName kNetworkLinkDidChange{"NetworkLinkDidChange"};

/// The bits of `NetworkMonitor::reachabilityFlags`.
namespace reachability {
constexpr quint32 kReachable = 0x2;
constexpr quint32 kConnectionRequired = 0x4;
constexpr quint32 kConnectionOnTraffic = 0x8;
constexpr quint32 kInterventionRequired = 0x10;
constexpr quint32 kConnectionOnDemand = 0x20;
constexpr quint32 kIsDirect = 0x20000;
constexpr quint32 kIsCellular = 0x40000;
}  // namespace reachability

/// How the device reaches the internet. Until told otherwise it assumes Wi-Fi, so that requests are at least tried.
class NetworkMonitor : public Shared<NetworkMonitor> {
public:
  NetworkMonitor();
  ~NetworkMonitor();

  NetworkLink link() const { return link_; }
  bool isOnline() const { return link_ != NetworkLink::None; }
  /// The link as the flags of a target on the internet or, with `linkLocal`, on the local network.
  quint32 reachabilityFlags(bool linkLocal = false) const;

  void setLink(NetworkLink link);
  /// From now on follows the system's network manager, if there is one.
  void followSystem();

private:
  NetworkLink link_ = NetworkLink::WiFi;
  std::unique_ptr<NetworkWatch> watch_;
};

}  // namespace velora::platform

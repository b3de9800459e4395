/*
 * Turns the flag bits of the platform's network monitor into one of three network states. A target
 * chosen at construction decides both which flags flags() fetches and which of the two static
 * translations reads them. Nothing is stored between calls, so a status holds only for the moment
 * it was asked for. The notifier merely passes on link changes, and whoever hears it has to ask
 * for the status again.
 */
#include "services/remote/reachability.h"

#include "platform/device/network_monitor.h"
#include "platform/network/addresses.h"

namespace velora::remote {

using namespace platform::reachability;

std::unique_ptr<Reachability> Reachability::reachabilityWithHostName(const QString& hostName) {
  if (hostName.isEmpty()) {
    return nullptr;
  }
  return std::make_unique<Reachability>(platform::isLoopbackHost(hostName) ? Target::ThisMachine : Target::Internet);
}

std::unique_ptr<Reachability> Reachability::reachabilityWithAddress(const sockaddr& address) {
  return reachabilityWithHostName(platform::numericHost(address));
}

void Reachability::startNotifier() {
  // The callback keeps this pointer, so the object must stay at its address while the notifier
  // runs.
  observations_.add(platform::kNetworkLinkDidChange, [this] {
    platform::NotificationCenter::defaultCenter().post(kNetworkReachabilityChanged,
                                                       static_cast<const Reachability*>(this));
  });
}

NetworkStatus Reachability::currentReachabilityStatus() const {
  return target_ == Target::LocalWiFi ? localWiFiStatusForFlags(flags()) : networkStatusForFlags(flags());
}

bool Reachability::connectionRequired() const {
  return flags() & kConnectionRequired;
}

NetworkStatus Reachability::networkStatusForFlags(quint32 flags) {
  if (!(flags & kReachable)) {
    return NetworkStatus::NotReachable;
  }
  // Cellular is decided before the connection bits, so a cellular way counts even if
  // kConnectionRequired is set.
  if (flags & kIsCellular) {
    return NetworkStatus::ReachableViaWWAN;
  }
  // A connection still to be made counts as a way only if traffic brings it up without the user.
  // kConnectionRequired with kConnectionOnDemand gives ReachableViaWiFi, but adding
  // kInterventionRequired gives NotReachable.
  const bool connectsByItself =
      (flags & (kConnectionOnDemand | kConnectionOnTraffic)) && !(flags & kInterventionRequired);
  return !(flags & kConnectionRequired) || connectsByItself ? NetworkStatus::ReachableViaWiFi
                                                            : NetworkStatus::NotReachable;
}

NetworkStatus Reachability::localWiFiStatusForFlags(quint32 flags) {
  return (flags & kReachable) && (flags & kIsDirect) ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

quint32 Reachability::flags() const {
  if (target_ == Target::ThisMachine) {
    return kReachable | kIsDirect;
  }
  const auto* monitor = platform::NetworkMonitor::sharedOrNull();
  // Without a monitor no bit is set, which reads as NotReachable.
  return monitor ? monitor->reachabilityFlags(target_ == Target::LocalWiFi) : 0;
}

}  // namespace velora::remote

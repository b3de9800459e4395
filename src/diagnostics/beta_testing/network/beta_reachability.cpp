#include "diagnostics/beta_testing/network/beta_reachability.h"

#include "platform/device/network_monitor.h"

namespace velora::beta_testing {
namespace {

std::unique_ptr<BetaReachability> withTargetOf(const std::unique_ptr<remote::Reachability>& reachability) {
  return reachability ? std::make_unique<BetaReachability>(reachability->target()) : nullptr;
}

}  // namespace

std::unique_ptr<BetaReachability> BetaReachability::withHostName(const QString& hostName) {
  return withTargetOf(reachabilityWithHostName(hostName));
}

std::unique_ptr<BetaReachability> BetaReachability::withAddress(const sockaddr& address) {
  return withTargetOf(reachabilityWithAddress(address));
}

void BetaReachability::startBetaNotifier() {
  notifier_.add(platform::kNetworkLinkDidChange, [self = static_cast<const BetaReachability*>(this)] {
    platform::NotificationCenter::defaultCenter().post(kBetaReachabilityChanged, self);
  });
}

}  // namespace velora::beta_testing

#pragma once

#include "services/remote/reachability.h"

namespace velora::beta_testing {

/// The object is the `const BetaReachability*`. The name is not the application's, which expects an object of its own.
inline constexpr platform::NotificationName kBetaReachabilityChanged{"kBetaNetworkReachabilityChangedNotification"};

/// The application's reading of the network's flags, with a notifier of its own.
class BetaReachability : private remote::Reachability {
public:
  static BetaReachability forInternetConnection() { return BetaReachability(Target::Internet); }
  static BetaReachability forLocalWiFi() { return BetaReachability(Target::LocalWiFi); }
  /// Both answer null for what names no host.
  static std::unique_ptr<BetaReachability> withHostName(const QString& hostName);
  static std::unique_ptr<BetaReachability> withAddress(const sockaddr& address);

  explicit BetaReachability(Target target) : Reachability(target) {}

  void startBetaNotifier();
  void stopBetaNotifier() { notifier_.removeAll(); }

  using Reachability::connectionRequired;
  using Reachability::currentReachabilityStatus;
  using Reachability::localWiFiStatusForFlags;
  using Reachability::networkStatusForFlags;

private:
  platform::Observations notifier_;
};

}  // namespace velora::beta_testing

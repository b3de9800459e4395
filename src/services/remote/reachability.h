#pragma once

#include "platform/notification_center.h"

struct sockaddr;

namespace velora::remote {

/// The object is the `const Reachability*` whose notifier runs.
inline constexpr platform::NotificationName kNetworkReachabilityChanged{"kNetworkReachabilityChangedNotification"};

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

/// Whether there is a way to a target. That does not promise that anybody answers there.
class Reachability {
public:
  static Reachability reachabilityForInternetConnection() { return Reachability(Target::Internet); }
  static Reachability reachabilityForLocalWiFi() { return Reachability(Target::LocalWiFi); }
  /// Null for the empty name.
  static std::unique_ptr<Reachability> reachabilityWithHostName(const QString& hostName);
  /// Null for an address that is neither IPv4 nor IPv6.
  static std::unique_ptr<Reachability> reachabilityWithAddress(const sockaddr& address);

  enum class Target { Internet, LocalWiFi, ThisMachine };
  explicit Reachability(Target target) : target_(target) {}
  Target target() const { return target_; }

  /// Posts `kNetworkReachabilityChanged` whenever the link changes.
  void startNotifier();
  void stopNotifier() { observations_.removeAll(); }

  NetworkStatus currentReachabilityStatus() const;
  bool connectionRequired() const;

  /// Both take the bits of `platform::reachability`.
  static NetworkStatus networkStatusForFlags(quint32 flags);
  static NetworkStatus localWiFiStatusForFlags(quint32 flags);

private:
  quint32 flags() const;

  Target target_;
  platform::Observations observations_;
};

}  // namespace velora::remote

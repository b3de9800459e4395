
#include "services/remote/reachability.h"

#include "platform/device/network_monitor.h"
#include "services/remote/device_abilities.h"
#include "support/platform/test_platform.h"

namespace velora::remote {
namespace {

using namespace platform::reachability;

TEST(Reachability, FollowsTheLinkWhileItsNotifierRuns) {
  test::TestPlatform platform;
  platform::NetworkMonitor monitor;
  Reachability internet = Reachability::reachabilityForInternetConnection();
  std::vector<NetworkStatus> heard;
  platform::Observations observations;
  observations.add(kNetworkReachabilityChanged, [&](const platform::Notification& note) {
    heard.push_back(note.objectAs<const Reachability*>()->currentReachabilityStatus());
  });

  internet.startNotifier();
  monitor.setLink(platform::NetworkLink::None);
  EXPECT_FALSE(hasConnectivity());
  monitor.setLink(platform::NetworkLink::Cellular);
  EXPECT_EQ(Reachability::reachabilityForLocalWiFi().currentReachabilityStatus(), NetworkStatus::NotReachable);
  internet.stopNotifier();
  monitor.setLink(platform::NetworkLink::WiFi);
  EXPECT_EQ(heard, (std::vector{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWWAN}));
}

TEST(Reachability, ALinkThatIsDownCountsOnlyIfItComesUpByItself) {
  constexpr quint32 kDown = kReachable | kConnectionRequired;
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown), NetworkStatus::NotReachable);
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown | kConnectionOnDemand), NetworkStatus::ReachableViaWiFi);
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown | kConnectionOnDemand | kInterventionRequired),
            NetworkStatus::NotReachable);
}

}  // namespace

}  // namespace velora::remote

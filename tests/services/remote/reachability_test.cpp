
/*
 * Checks how link states, flags and addresses are turned into a reachability status. Changes of
 * the link reach observers only while a notifier runs, whereas a status can be asked for at any
 * time. The tests of flags and addresses need no link and call the static functions directly.
 */
#include "services/remote/reachability.h"

#include <arpa/inet.h>
#include <netinet/in.h>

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
    // The notification carries the object itself, so the status is read at the moment of the
    // change.
    heard.push_back(note.objectAs<const Reachability*>()->currentReachabilityStatus());
  });

  internet.startNotifier();
  monitor.setLink(platform::NetworkLink::None);
  EXPECT_FALSE(hasConnectivity());
  monitor.setLink(platform::NetworkLink::Cellular);
  // A cellular link reaches the internet but does not count as local WiFi.
  EXPECT_EQ(Reachability::reachabilityForLocalWiFi().currentReachabilityStatus(), NetworkStatus::NotReachable);
  internet.stopNotifier();
  // Comes after the notifier was stopped, so it adds no third entry.
  monitor.setLink(platform::NetworkLink::WiFi);
  EXPECT_EQ(heard, (std::vector{NetworkStatus::NotReachable, NetworkStatus::ReachableViaWWAN}));
}

TEST(Reachability, ALinkThatIsDownCountsOnlyIfItComesUpByItself) {
  // Reachable, but only after a connection has been made. On demand that happens by itself and
  // counts as reachable; if the user has to step in, it does not.
  constexpr quint32 kDown = kReachable | kConnectionRequired;
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown), NetworkStatus::NotReachable);
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown | kConnectionOnDemand), NetworkStatus::ReachableViaWiFi);
  EXPECT_EQ(Reachability::networkStatusForFlags(kDown | kConnectionOnDemand | kInterventionRequired),
            NetworkStatus::NotReachable);
}

TEST(Reachability, AnAddressOnThisMachineIsAlwaysInReach) {
  sockaddr_in address{.sin_family = AF_INET};
  inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
  EXPECT_EQ(Reachability::reachabilityWithAddress(reinterpret_cast<const sockaddr&>(address))->target(),
            Reachability::Target::ThisMachine);
  inet_pton(AF_INET, "192.0.2.1", &address.sin_addr);
  EXPECT_EQ(Reachability::reachabilityWithAddress(reinterpret_cast<const sockaddr&>(address))->target(),
            Reachability::Target::Internet);
  // An address family that cannot be handled gives null, so callers have to check before using the
  // result.
  EXPECT_EQ(Reachability::reachabilityWithAddress(sockaddr{.sa_family = AF_UNSPEC}), nullptr);
  EXPECT_EQ(Reachability::reachabilityWithHostName(u"localhost"_s)->target(), Reachability::Target::ThisMachine);
}

}  // namespace

}  // namespace velora::remote

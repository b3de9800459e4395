#include "platform/device/network_monitor.h"

#include <QNetworkInformation>

namespace velora::platform {
namespace {

NetworkLink linkOf(const QNetworkInformation& network) {
  using Reachability = QNetworkInformation::Reachability;
  if (network.reachability() == Reachability::Disconnected || network.reachability() == Reachability::Local) {
    return NetworkLink::None;
  }
  const bool isCellular = network.transportMedium() == QNetworkInformation::TransportMedium::Cellular;
  return isCellular ? NetworkLink::Cellular : NetworkLink::WiFi;
}

}  // namespace

quint32 NetworkMonitor::reachabilityFlags(bool linkLocal) const {
  switch (link_) {
    case NetworkLink::WiFi:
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
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return;
  }
  const QNetworkInformation* network = QNetworkInformation::instance();
  const auto update = [this, network] { setLink(linkOf(*network)); };
  QObject::connect(network, &QNetworkInformation::reachabilityChanged, &context_, update);
  QObject::connect(network, &QNetworkInformation::transportMediumChanged, &context_, update);
  update();
}

}  // namespace velora::platform

/*
 * Turns Qt's view of the system's network into a `NetworkLink` and reports it to a callback, once
 * at the start and again on each change signal, even when the link comes out the same.
 */
#include "platform/network/backend/network_watch.h"

#include <QNetworkInformation>

namespace velora::platform {
namespace {

NetworkLink linkOf(const QNetworkInformation& network) {
  using Reachability = QNetworkInformation::Reachability;
  if (network.reachability() == Reachability::Disconnected || network.reachability() == Reachability::Local) {
    return NetworkLink::None;
  }
  const bool isCellular = network.transportMedium() == QNetworkInformation::TransportMedium::Cellular;
  // Any other medium, Ethernet and unknown included, counts as `WiFi`.
  return isCellular ? NetworkLink::Cellular : NetworkLink::WiFi;
}

class QtWatch : public NetworkWatch {
public:
  QtWatch(const QNetworkInformation& network, std::function<void(NetworkLink)> changed) {
    const auto update = [&network, changed = std::move(changed)] { changed(linkOf(network)); };
    QObject::connect(&network, &QNetworkInformation::reachabilityChanged, &context_, update);
    QObject::connect(&network, &QNetworkInformation::transportMediumChanged, &context_, update);
    update();
  }

private:
  // Ends both connections when the watch is destroyed.
  QObject context_;
};

}  // namespace

std::unique_ptr<NetworkWatch> watchQtNetwork(std::function<void(NetworkLink)> changed) {
  // Without a loaded backend `instance` returns null, so this has to come first.
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return nullptr;
  }
  return std::make_unique<QtWatch>(*QNetworkInformation::instance(), std::move(changed));
}

}  // namespace velora::platform

/*
 * Answers questions about the machine, its connectivity and the user's permissions by asking the
 * platform layer afresh at each call, so that only the two model lists are kept between calls.
 */
#include "services/remote/device_abilities.h"

#include "model/settings/settings_keys.h"
#include "platform/device/device.h"
#include "platform/device/push_notifications.h"
#include "platform/text.h"
#include "services/remote/reachability.h"

namespace velora::remote {

bool hasConnectivity() {
  return Reachability::reachabilityForInternetConnection().currentReachabilityStatus() != NetworkStatus::NotReachable;
}

bool connectedToInternet() {
  return hasConnectivity();
}

QString devicePlatform() {
  return platform::Device::current().facts().machine;
}

QString genericPlatformString() {
  static const QStringList kPhones{u"iPhone1,1"_s, u"iPhone1,2"_s, u"iPhone2,1"_s,
                                   u"iPhone3,1"_s, u"i386"_s,      u"x86_64"_s};
  static const QStringList kPlayers{u"iPod1,1"_s, u"iPod2,1"_s, u"iPod3,1"_s};
  const QString machine = devicePlatform();
  // The simulator's "i386" and "x86_64" pass for phones here. A model on neither list comes back
  // unchanged: "iPad1,1" stays "iPad1,1".
  if (kPhones.contains(machine)) {
    return u"iphone"_s;
  }
  return kPlayers.contains(machine) ? u"IPOD"_s : machine;
}

bool hasGPS() {
  const QString machine = devicePlatform();
  // The test is on the raw identifier, so "i386" has no GPS although genericPlatformString() calls
  // it "iphone".
  return machine.startsWith(u"iPhone") && machine != u"iPhone1,1";
}

bool locationEnabled() {
  return platform::UserDefaults::standard().boolean(model::kUDLocationEnabled);
}

bool acceptsAlertNotifications() {
  return platform::PushNotifications::shared().enabledTypes() & platform::push_type::kAlert;
}

}  // namespace velora::remote

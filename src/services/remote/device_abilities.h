#pragma once

#include <QString>

namespace velora::remote {

/// Both tell whether there is any way to the internet.
bool hasConnectivity();
bool connectedToInternet();

/// The hardware identifier.
QString devicePlatform();
/// Its family, as the services know it.
QString genericPlatformString();
bool hasGPS();

/// What the probe at launch found.
bool locationEnabled();
bool acceptsAlertNotifications();

}  // namespace velora::remote

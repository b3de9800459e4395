#pragma once

#include "platform/value.h"

namespace velora::beta_testing {

inline constexpr QStringView kSdkVersion = u"__libBetaClient_v1.0__";

/// Logs "BetaClient: " and the message.
void betaLog(const QString& message);

/// The library's own folder in Caches, made if need be, or a file in it.
QString cachePath(const QString& name = {});

/// In lower-case hexadecimal digits.
QString sha1(const QString& text);

namespace compatibility {

bool allowedToRun_3_0();
bool allowedToRun_3_1_3();
bool allowedToRun_3_2();
bool allowedToRun_4_0();
bool isIdiomIPad();

}  // namespace compatibility

namespace device_info {

QString machine();
QString architecture();
QString connectivityState();
QString deviceType();
/// The names of the platform's numbers for these.
QString orientation(int deviceOrientation);
QString batteryState(int state);

/// What goes to the service as "device_info".
platform::Dictionary deviceInformation();

}  // namespace device_info

namespace application_information {

QString getApplicationVersion();
/// Of the program's image; empty when it has none.
QString bundleUUID();

/// What goes to the service as "bundle_info".
platform::Dictionary bundleInformation(const QString& teamToken);

}  // namespace application_information

}  // namespace velora::beta_testing

#pragma once

#include "platform/value.h"

namespace velora::crash_reporting {

inline constexpr QStringView kLibraryVersion = u"1.0.0.0";

/// From the host's Info.plist resource; empty when it has no such key.
QString hostInfoPlistValueForKey(const QString& key);
QString applicationName();
/// The process's name stands in for a missing one.
QString bundleIdentifier();

/// The SHA-1 of the salt followed by the text, in lower-case hexadecimal digits.
QString SHA1StringFromString(const QString& text, const QString& salt);

/// Any value as a text for people.
QString describe(const platform::Value& value);

void setDebugMode(bool enabled);
bool debugMode();
/// Logs "[CrashClient] " and the message, in debug mode only.
void debugLog(const QString& message);

}  // namespace velora::crash_reporting

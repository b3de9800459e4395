#pragma once

#include "platform/value.h"

/// Facts about the device for a report. What cannot be found out is left out, or is -1.
namespace velora::crash_reporting::crash_device {

/// Differs from one API key to the next, so that it cannot follow the device across applications.
QString deviceID(const QString& apiKey);

platform::Dictionary attributesIncludingUDID(bool includesUDID, const QString& apiKey);

int applicationState();
/// 0 unless the application is in the background.
double backgroundTimeRemaining();

}  // namespace velora::crash_reporting::crash_device

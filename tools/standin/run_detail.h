#pragma once

#include "platform/value.h"

namespace velora::standin {

/// The "geo" and "details" of a run with this route: its points, and the speed at each of them.
platform::Dictionary runDetail(const QByteArray& gpx);

}  // namespace velora::standin

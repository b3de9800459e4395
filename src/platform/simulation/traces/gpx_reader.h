#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/sensors/sensor_sources.h"

namespace velora::platform {

/// A point as a file has it, with NaN for what the file leaves out.
struct TracePoint {
  PositionFix fix;
  qint64 line = 0;
};

/// The points of all tracks in the order of the file, timed from the first. Throws `TraceError`, naming `file`.
std::vector<TracePoint> readGpxPoints(const QString& file, const QByteArray& text);

}  // namespace velora::platform

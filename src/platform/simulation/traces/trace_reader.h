#pragma once

#include <vector>

#include <QString>

#include "platform/sensors/sensor_sources.h"
#include "platform/startup_error.h"

namespace velora::platform {

/// `what()` is a message for the user: "run.csv:12: the latitude is out of range".
class TraceError : public StartupError {
public:
  /// Line 0 stands for the whole file.
  TraceError(const QString& file, qint64 line, const QString& problem);
};

/// The latest time that a trace may give, and why a later one is refused.
struct TraceSpan {
  double latestSec = 0;
  QString problem;
  /// How to mend it in a CSV trace, whose times count from a start of the runner's choosing; a route's are dates.
  QString csvAdvice;

  QString problemIn(bool isCsv) const;
};

/// As long as the engine's clock can count a run.
TraceSpan longestRun();

/// Reads CSV with the columns `t,x,y,z` (seconds, m/s² with gravity) into the engine's units. Throws `TraceError`.
std::vector<AccelerationSample> readAccelerationTrace(const QString& file, const TraceSpan& span = longestRun());

/// Reads GPX, or CSV with the columns `t,lat,lon` and any of `alt,hacc,vacc,speed,course`. `utcSec` counts from the
/// start of the trace. Sparse points are interpolated and missing fields supplied, so that the engine takes the fixes
/// as it would a receiver's. Throws `TraceError`.
std::vector<PositionFix> readPositionTrace(const QString& file, const TraceSpan& span = longestRun());

}  // namespace velora::platform

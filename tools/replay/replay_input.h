#pragma once

#include <memory>

#include <QString>

#include "platform/simulation/traces/tracks.h"

namespace velora::replay {

/// What the sensors deliver during a replay. One without a track stays silent.
struct ReplayInput {
  /// Either name may be empty. Throws `TraceError`.
  static ReplayInput fromTraces(const QString& accelFile, const QString& gpsFile);
  /// Both sensors, carried by the simulated runner.
  static ReplayInput simulated(double durationSec);

  std::shared_ptr<const platform::MotionTrack> motion;
  std::shared_ptr<const platform::PositionTrack> positions;
  /// Until the longer track ends.
  double durationSec = 0;
  bool isIndoor = false;
};

}  // namespace velora::replay

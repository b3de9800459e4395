#pragma once

#include <memory>

#include "platform/date.h"
#include "platform/simulation/traces/tracks.h"

namespace velora::platform {

// Sensors that follow a track on the run loop's clock. The track's second 0 is at `start`, and it goes on whether or
// not anyone listens, as the runner does; so a new process given the same `start` finds it at the right place.

std::unique_ptr<PositionSource> replayPositions(std::shared_ptr<const PositionTrack> track, Date start);
std::unique_ptr<AccelerationSource> replayMotion(std::shared_ptr<const MotionTrack> track, Date start);

}  // namespace velora::platform

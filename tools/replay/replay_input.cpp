/*
 * Gathers the tracks that a replay plays back and works out how long it must last. Tracks come
 * either from trace files or from one simulated runner, and an empty file name leaves its sensor
 * without a track.
 */
#include "tools/replay/replay_input.h"

#include "platform/simulation/traces/recorded_tracks.h"
#include "platform/simulation/traces/simulated_runner.h"
#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"

namespace velora::replay {
namespace {

// Beyond this the times are dates or milliseconds, and replaying the silence between them would take for ever.
platform::TraceSpan aWeek() {
  return {7 * 24 * 3600, u"the time is more than a week from the start"_s, u"times are seconds from the start"_s};
}

}  // namespace

ReplayInput ReplayInput::fromTraces(const QString& accelFile, const QString& gpsFile) {
  ReplayInput input;
  if (!accelFile.isEmpty()) {
    auto samples = platform::readAccelerationTrace(accelFile, aWeek());
    // The duration is read before the samples are moved away, and back() needs at least one
    // sample.
    input.durationSec = samples.back().timestamp;
    input.motion = std::make_shared<platform::RecordedMotion>(std::move(samples));
  }
  if (!gpsFile.isEmpty()) {
    auto fixes = platform::readPositionTrace(gpsFile, aWeek());
    // With motion ending at 600 s and positions at 615 s, the replay lasts 615 s.
    input.durationSec = std::max(input.durationSec, fixes.back().utcSec);
    input.positions = std::make_shared<platform::RecordedPositions>(std::move(fixes));
  }
  return input;
}

ReplayInput ReplayInput::simulated(double durationSec) {
  // One runner object serves as both tracks, so steps and positions describe the same run.
  const auto runner = std::make_shared<platform::SimulatedRunner>();
  return {.motion = runner, .positions = runner, .durationSec = durationSec};
}

}  // namespace velora::replay

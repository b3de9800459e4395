#include "tools/replay/replay_input.h"

#include "platform/simulation/traces/recorded_tracks.h"
#include "platform/simulation/traces/simulated_runner.h"
#include "platform/simulation/traces/trace_reader.h"
#include "platform/text.h"

namespace velora::replay {
namespace {

// Beyond this the times are dates or milliseconds, and replaying the silence between them would take for ever.
constexpr double kLongestTraceSec = 7 * 24 * 3600;

double checkedEnd(const QString& file, double endSec) {
  if (endSec > kLongestTraceSec) {
    throw platform::TraceError(file, 0, u"the trace lasts more than a week; times are seconds from the start"_s);
  }
  return std::max(endSec, 0.0);
}

}  // namespace

ReplayInput ReplayInput::fromTraces(const QString& accelFile, const QString& gpsFile) {
  ReplayInput input;
  if (!accelFile.isEmpty()) {
    auto samples = platform::readAccelerationTrace(accelFile);
    input.durationSec = checkedEnd(accelFile, samples.empty() ? 0 : samples.back().timestamp);
    input.motion = std::make_shared<platform::RecordedMotion>(std::move(samples));
  }
  if (!gpsFile.isEmpty()) {
    auto fixes = platform::readPositionTrace(gpsFile);
    input.durationSec = std::max(input.durationSec, checkedEnd(gpsFile, fixes.empty() ? 0 : fixes.back().utcSec));
    input.positions = std::make_shared<platform::RecordedPositions>(std::move(fixes));
  }
  return input;
}

ReplayInput ReplayInput::simulated(double durationSec) {
  const auto runner = std::make_shared<platform::SimulatedRunner>();
  return {.motion = runner, .positions = runner, .durationSec = durationSec};
}

}  // namespace velora::replay

/*
 * Builds the devices, services and engine for one run and starts recording in the constructor.
 * Traces are tied to the virtual loop's time at construction, and the caller then moves that clock
 * with advance(). The nested RunningEngine creates the engine and destroys it again, also when the
 * constructor throws after it was built.
 */
#include "tools/replay/replay.h"

#include "platform/simulation/traces/replayed_sources.h"
#include "platform/startup_error.h"
#include "platform/text.h"

namespace velora::replay {
namespace {

using engine::ActivityEngine;

constexpr double kMonitorIntervalSec = 1;

platform::Options optionsFor(const QString& dataDir) {
  platform::Options options;
  options.dataDir = dataDir;
  return options;
}

}  // namespace

// Members are built in their order of declaration: folderFor() fills temporaryFolder_ while
// services_ is being built, and both tracks need loop_ to exist.
Replay::Replay(const ReplayInput& input, const QString& dataDir)
    : services_(optionsFor(folderFor(dataDir))),
      location_(input.positions ? platform::replayPositions(input.positions, loop_.now()) : nullptr),
      motion_(input.motion ? platform::replayMotion(input.motion, loop_.now()) : nullptr),
      device_(desktop_, location_.hasSource()),
      engine_(host_, input.isIndoor) {
  engine::ActivityRecorder& recorder = *ActivityEngine::getActivityRecorder();
  // An interrupted recording is finished first, so the new run does not continue it.
  if (const auto interrupted = recorder.getCurrentRecording()) {
    interrupted->finish();
  }
  recording_ = recorder.startNewRecording();
  if (!recording_) {
    throw platform::StartupError(u"cannot record in %1"_s.arg(services_.options().dataDir));
  }
}

QString Replay::folderFor(const QString& dataDir) {
  if (!dataDir.isEmpty()) {
    return dataDir;
  }
  if (!temporaryFolder_.emplace().isValid()) {
    throw platform::StartupError(u"cannot make a temporary folder: %1"_s.arg(temporaryFolder_->errorString()));
  }
  return temporaryFolder_->path();
}

Replay::RunningEngine::RunningEngine(engine::Host& host, bool isIndoor) {
  ActivityEngine::create(host);
  ActivityEngine::setOption(engine::EngineOption::LocationMode, isIndoor ? "2" : "1");
  ActivityEngine::getActivityMonitor()->startMonitoringWithUpdateInterval(kMonitorIntervalSec);
}

// Monitoring ends while the engine still exists. The recording is declared after the engine, so
// our reference to it is released before this runs.
Replay::RunningEngine::~RunningEngine() {
  ActivityEngine::getActivityMonitor()->endMonitoring();
  ActivityEngine::destroy();
}

}  // namespace velora::replay

#pragma once

#include <memory>
#include <optional>

#include <QTemporaryDir>

#include "engine/activity_engine.h"
#include "platform/core_services.h"
#include "platform/device/desktop.h"
#include "platform/device/device.h"
#include "platform/device/life_cycle.h"
#include "platform/hardware/engine_host.h"
#include "platform/simulation/virtual_run_loop.h"
#include "tools/replay/replay_input.h"

namespace velora::replay {

/// The engine alone, set up as the application sets it up, recording one run on the virtual clock.
class Replay {
public:
  /// The run starts at once. Without `dataDir` it leaves nothing behind; a run that an earlier process left unfinished
  /// there is finished first. Throws `StartupError`.
  explicit Replay(const ReplayInput& input, const QString& dataDir = {});

  void advance(double seconds) { loop_.advance(seconds); }
  engine::ActivityRecording& recording() { return *recording_; }

private:
  struct RunningEngine {
    RunningEngine(engine::Host& host, bool isIndoor);
    ~RunningEngine();
  };

  QString folderFor(const QString& dataDir);

  std::optional<QTemporaryDir> temporaryFolder_;
  platform::VirtualRunLoop loop_;
  platform::CoreServices services_;
  platform::Desktop desktop_;
  platform::LifeCycle lifeCycle_;
  platform::LocationService location_;
  platform::MotionService motion_;
  platform::Device device_;
  platform::EngineHost host_;
  RunningEngine engine_;
  std::shared_ptr<engine::ActivityRecording> recording_;
};

}  // namespace velora::replay

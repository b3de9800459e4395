#pragma once

#include <string>
#include <string_view>

#include "engine/hub/activity_monitor.h"
#include "engine/hub/calibrator.h"
#include "engine/recording/activity_recorder.h"

namespace velora::engine {

enum class EngineResult { Ok = 0, AlreadyCreated = 1, UnknownOption = 2, NotCreated = 3 };

enum class EngineOption {
  /// Read-only, and known even before `create`.
  Version = 4096,
  /// "2" for indoors, without GPS, and "1" for outdoors. Any other text reads back as "0" and keeps GPS on.
  LocationMode = 4097,
};

/// The application's way into the engine, of which a process has at most one. Use it on the host's thread only.
class ActivityEngine {
public:
  ActivityEngine() = delete;

  /// Revives the stored profile and calibration and an interrupted recording. The host must live until `destroy`.
  static EngineResult create(Host& host);
  static bool isCreated();
  /// Stops the sensors and stores everything. Must not be called from one of the engine's callbacks.
  static void destroy();

  /// These are null unless the engine is created.
  static ActivityRecorder* getActivityRecorder();
  static ActivityMonitor* getActivityMonitor();
  static Calibrator* getCalibrator();

  static EngineResult setOption(EngineOption option, std::string_view value);
  /// The value is untouched unless the result is `Ok`.
  static EngineResult getOption(EngineOption option, std::string& value);
};

}  // namespace velora::engine

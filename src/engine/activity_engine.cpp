/*
 * Owns the single engine behind `ActivityEngine` and builds its parts in the order they depend on
 * each other: storage, services, hub, then monitor, calibrator and recorder. `create` makes it,
 * `destroy` tears it down, and the getters lend out parts that live just as long. The monitor and
 * the calibrator reach the recorder through callbacks into `Engine`. Nothing here locks, so all
 * calls must come from one thread.
 */
#include "engine/activity_engine.h"

#include <utility>

#include "engine/base/debug_log.h"
#include "engine/base/engine_filesystem.h"
#include "engine/base/engine_prefs.h"
#include "engine/hub/activity_processor.h"

namespace velora::engine {
namespace {

constexpr std::string_view kVersion = "4.1";

/// The files, the log and the preferences, which every other part needs.
struct Storage {
  explicit Storage(Host& host) : files(host), log(host), prefs(files) {
    log.logDebug("[A:ENGN]:build 4.1-100R, version " + std::string(kVersion) + " (2.2.1)");
  }

  EngineFilesystem files;
  DebugLog log;
  /// Creates Documents on the way to its own folder.
  EnginePrefs prefs;
};

struct Engine {
  explicit Engine(Host& host)
      : storage(host),
        services{host, storage.files, storage.prefs, storage.log},
        hub(services),
        monitor(services, hub, [this] { return recordingState(); }),
        calibrator(hub, [this](const std::string& id, double meters) { return calibrateWithRecording(id, meters); }),
        recorder(services, hub) {}

  ~Engine() {
    storage.log.logDebug("[A:ENGN]:fin.");
    // The hub falls silent first and is destroyed last, so that the others can still take their leave of it.
    hub.shutDown();
  }

  RecordingState recordingState() const {
    const auto recording = recorder.getCurrentRecording();
    return recording ? recording->getState() : RecordingState::Inactive;
  }

  CalibrationResult calibrateWithRecording(const std::string& id, double meters) {
    const auto recording = recorder.getRecordingWithId(id);
    return recording ? recording->calibrateToDistanceMeters(meters, /*commit=*/true)
                     : CalibrationResult::NoSuchRecording;
  }

  // Declaration order is construction order, and destruction runs backwards. The recorder comes
  // last, so the callbacks given to the monitor and the calibrator may use it only once `Engine`
  // is fully built.
  Storage storage;
  EngineServices services;
  ActivityProcessor hub;
  ActivityMonitor monitor;
  Calibrator calibrator;
  ActivityRecorder recorder;
};

// Never destroyed at exit, when its host may be gone already.
Engine* theEngine = nullptr;

bool isKnown(EngineOption option) {
  return option == EngineOption::Version || option == EngineOption::LocationMode;
}

// The text is matched whole: "2 " with a trailing space is `Unspecified`.
LocationMode parseLocationMode(std::string_view text) {
  if (text == "2") {
    return LocationMode::Indoor;
  }
  return text == "1" ? LocationMode::Outdoor : LocationMode::Unspecified;
}

}  // namespace

EngineResult ActivityEngine::create(Host& host) {
  if (theEngine) {
    return EngineResult::AlreadyCreated;
  }
  // `theEngine` is set once the constructor has returned, so until then the getters still answer
  // null.
  theEngine = new Engine(host);
  return EngineResult::Ok;
}

bool ActivityEngine::isCreated() {
  return theEngine != nullptr;
}

void ActivityEngine::destroy() {
  // Cleared before the destructor runs, so `isCreated` is already false during teardown; with no
  // engine, deleting null does nothing.
  delete std::exchange(theEngine, nullptr);
}

ActivityRecorder* ActivityEngine::getActivityRecorder() {
  return theEngine ? &theEngine->recorder : nullptr;
}

ActivityMonitor* ActivityEngine::getActivityMonitor() {
  return theEngine ? &theEngine->monitor : nullptr;
}

Calibrator* ActivityEngine::getCalibrator() {
  return theEngine ? &theEngine->calibrator : nullptr;
}

EngineResult ActivityEngine::setOption(EngineOption option, std::string_view value) {
  // Setting `Version` answers `NotCreated` without an engine and `UnknownOption` with one, as it
  // cannot be set.
  if (isKnown(option) && !theEngine) {
    return EngineResult::NotCreated;
  }
  if (option != EngineOption::LocationMode) {
    return EngineResult::UnknownOption;
  }
  theEngine->monitor.setLocationMode(parseLocationMode(value));
  return EngineResult::Ok;
}

EngineResult ActivityEngine::getOption(EngineOption option, std::string& value) {
  if (!isKnown(option)) {
    return EngineResult::UnknownOption;
  }
  if (option == EngineOption::Version) {
    value = kVersion;
  } else if (theEngine) {
    // The enumerator's number, not the text that was set.
    value = std::to_string(static_cast<int>(theEngine->monitor.locationMode()));
  } else {
    return EngineResult::NotCreated;
  }
  return EngineResult::Ok;
}

}  // namespace velora::engine

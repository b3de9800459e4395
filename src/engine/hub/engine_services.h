#pragma once

namespace velora::engine {

class DebugLog;
class EngineFilesystem;
class EnginePrefs;
class Host;

/// What the engine object lends to its parts. All of it outlives them.
struct EngineServices {
  Host& host;
  EngineFilesystem& files;
  EnginePrefs& prefs;
  DebugLog& log;
};

}  // namespace velora::engine

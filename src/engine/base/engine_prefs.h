#pragma once

#include <string_view>

#include "engine/base/persistent_store.h"

namespace velora::engine {

class EngineFilesystem;

/// The engine's one preference store, "activity/pr.d" in Documents.
class EnginePrefs : public PersistentStore {
public:
  /// Text: the id of the recording in progress; absent when there is none.
  static constexpr std::string_view kRecordingInProgressKey = "ar.ip";
  /// 64 bytes of data: the last raw fix.
  static constexpr std::string_view kLastRawLocationKey = "lw.lr";

  explicit EnginePrefs(const EngineFilesystem& files);
};

}  // namespace velora::engine

#pragma once

#include <string_view>

#include "engine/recording/recording_db.h"

namespace velora::engine {

/// The four record files of one recording.
struct RecordingFiles {
  explicit RecordingFiles(const Host& host) : steps(host), hybrids(host), locations(host), events(host) {}

  static void createFolders(const EngineFilesystem& files);
  static void erase(const EngineFilesystem& files, std::string_view key);

  /// Opens or creates them. The events only date the intervals, so a run can do without that file.
  bool open(const EngineFilesystem& files, std::string_view key);
  void close();
  /// See `RecordingDB::releaseResources`.
  void releaseResources();

  StepRecordingDB steps;
  HybridDataRecordingDB hybrids;
  LocationRecordingDB locations;
  RecordingEventDB events;
};

}  // namespace velora::engine

/*
 * Handles the four files of a recording as one unit, under a single key. Each file finds its own
 * folder, so createFolders() has to run before open() can create anything.
 */
#include "engine/recording/recording_files.h"

#include "engine/base/engine_filesystem.h"

namespace velora::engine {

void RecordingFiles::createFolders(const EngineFilesystem& files) {
  for (const std::string_view folder : {LocationRecordingDB::folder(), StepRecordingDB::folder(),
                                        HybridDataRecordingDB::folder(), RecordingEventDB::folder()}) {
    files.createPathIfNotExists(Domain::Documents, folder);
  }
}

void RecordingFiles::erase(const EngineFilesystem& files, std::string_view key) {
  RecordingEventDB::erase(files, key);
  StepRecordingDB::erase(files, key);
  HybridDataRecordingDB::erase(files, key);
  LocationRecordingDB::erase(files, key);
}

bool RecordingFiles::open(const EngineFilesystem& files, std::string_view key) {
  const auto openOne = [&](auto& file) { return file.init(file.pathForKey(files, key)); };
  // Stops at the first file that fails; close() then also shuts those already opened, so a failed
  // open() leaves none of them open.
  if (!openOne(steps) || !openOne(hybrids) || !openOne(locations)) {
    close();
    return false;
  }
  // The result is ignored: if this fails, events stays closed while the other three are in use.
  openOne(events);
  return true;
}

void RecordingFiles::close() {
  steps.close();
  hybrids.close();
  locations.close();
  events.close();
}

void RecordingFiles::releaseResources() {
  steps.releaseResources();
  hybrids.releaseResources();
  locations.releaseResources();
  events.releaseResources();
}

}  // namespace velora::engine

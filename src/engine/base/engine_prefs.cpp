#include "engine/base/engine_prefs.h"

#include "engine/base/engine_filesystem.h"

namespace velora::engine {

EnginePrefs::EnginePrefs(const EngineFilesystem& files) {
  files.createPathIfNotExists(Domain::Documents, "activity");
  open(files.documentsPath("activity/pr.d"));
}

}  // namespace velora::engine

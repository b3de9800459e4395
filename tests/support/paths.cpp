/*
 * Resolves relative paths against the source and build folders that are compiled in as macros.
 */
#include "support/paths.h"

namespace velora::test {

std::filesystem::path sourcePath(std::string_view relative) {
  return std::filesystem::path(VELORA_SOURCE_DIR) / relative;
}

std::filesystem::path buildPath(std::string_view relative) {
  return std::filesystem::path(VELORA_BINARY_DIR) / relative;
}

// Without an argument this is the folder itself, which `SKIP_WITHOUT_SHARED_DATA` looks for.
std::filesystem::path sharedDataPath(std::string_view relative) {
  return sourcePath("../shared/data") / relative;
}

}  // namespace velora::test

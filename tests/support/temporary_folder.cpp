/*
 * Makes a uniquely named folder for a test, writes and reads files, and removes the folder on
 * destruction.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velora::test {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "velora-test-XXXXXX";
  // `mkdtemp` replaces the X's in place, so afterwards `pattern` holds the real name.
  if (!mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a folder like " + pattern);
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(std::string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace velora::test

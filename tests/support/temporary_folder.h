#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velora::test {

/// A new, empty folder that is removed with all it holds.
class TemporaryFolder {
public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  /// Writes a file, making the folders on its way, and answers its path.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

private:
  std::filesystem::path path_;
};

/// The whole file; empty when it is missing.
std::string contentsOf(const std::filesystem::path& file);

}  // namespace velora::test

#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/byte_buffer.h"

namespace velora::engine {

/// An open file. Whatever its mode forbids, or is asked of a closed file, fails without effect.
class EngineFile {
public:
  enum class OpenMode {
    /// Creates or truncates.
    Write = 1,
    Read = 2,
    /// Reads and writes an existing file, unbuffered: what `write` accepts survives the end of the process.
    Update = 3,
    Append = 4,
  };

  EngineFile() = default;
  EngineFile(const std::filesystem::path& path, OpenMode mode) { open(path, mode); }

  bool open(const std::filesystem::path& path, OpenMode mode);
  /// False when buffered bytes could not be written, so a writer must look at the answer.
  bool close();
  bool isOpen() const { return file_ != nullptr; }

  /// Fewer than `count` bytes at the end of the file or after an error.
  ByteBuffer read(std::size_t count);
  /// Whether every byte was taken.
  bool write(ByteView bytes);
  bool seek(std::uint64_t offset);
  /// 0 when closed.
  std::uint64_t getSize();

private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::unique_ptr<std::FILE, Closer> file_;
  OpenMode mode_ = OpenMode::Read;
};

/// The whole file; none when it is missing or unreadable.
std::optional<ByteBuffer> readFile(const std::filesystem::path& path);

/// Creates or replaces a file. Whatever goes wrong, the path holds either all of the old bytes or all of the new.
bool writeFileAtomically(const std::filesystem::path& path, ByteView bytes);

/// Whether anything can be found at the path.
bool fileExists(const std::filesystem::path& path);

/// The full paths of what a folder holds; none when it cannot be listed.
std::optional<std::vector<std::filesystem::path>> listFolder(const std::filesystem::path& folder);

/// False when there was no such file or it could not be removed.
bool deleteFile(const std::filesystem::path& path);

/// Replaces any file at the target in one step.
bool renameFile(const std::filesystem::path& source, const std::filesystem::path& target);

/// Where `setAside` puts a file: its path with ".damaged" added.
std::filesystem::path setAsidePath(const std::filesystem::path& path);

/// Moves an unreadable file out of the way, so that what is left of it can still be rescued.
bool setAside(const std::filesystem::path& path);

}  // namespace velora::engine

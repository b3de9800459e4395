#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/byte_buffer.h"
#include "engine/base/engine_file.h"
#include "engine/base/host.h"

namespace velora::engine {

enum class Domain {
  /// The engine's home folder.
  Documents = 1,
  /// The application's resources. They can be found by name, but the domain has no folder.
  Bundle = 2,
  /// Where an older layout kept its files; now Documents too.
  Legacy = 3,
  Caches = 4,
  Temporary = 5,
};

struct DiskSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
};

/// File operations on paths relative to one of the host's folders.
class EngineFilesystem {
public:
  /// Creates the caches and temporary folders.
  explicit EngineFilesystem(const Host& host);

  std::optional<std::filesystem::path> pathOfDomain(Domain domain) const;
  /// None for an unknown domain, a resource that does not exist, or a path that would lead out of the domain.
  std::optional<std::filesystem::path> fullPath(Domain domain, std::string_view path) const;
  /// The full path in Documents; empty, which no file operation accepts, where `fullPath` has none.
  std::filesystem::path documentsPath(std::string_view path) const;

  bool itemExists(Domain domain, std::string_view path) const;
  /// Creates a folder and those above it. True when it exists afterwards.
  bool createPathIfNotExists(Domain domain, std::string_view path) const;

  /// These take files and folders, succeed when the source is missing, and fail when the target exists.
  bool moveItem(Domain domain, std::string_view path, Domain targetDomain, std::string_view targetPath) const;
  bool copyItem(Domain domain, std::string_view path, Domain targetDomain, std::string_view targetPath) const;
  bool eraseItem(Domain domain, std::string_view path) const;

  std::optional<ByteBuffer> dataFromItem(Domain domain, std::string_view path) const;
  /// Replaces the file atomically.
  bool writeData(ByteView data, Domain domain, std::string_view path) const;
  /// The file is closed when it could not be opened.
  EngineFile fileHandleForReadItem(Domain domain, std::string_view path) const;
  /// Positioned at the start of the file, which keeps its content and is created when missing.
  EngineFile fileHandleForWriteItem(Domain domain, std::string_view path) const;

  /// Zeros when unknown.
  static DiskSpace getDiskSpace(const std::filesystem::path& path);
  DiskSpace getDiskSpace(Domain domain) const;

  /// Moves what the older layout left into Documents and leaves a marker file there.
  void migrate() const;

private:
  std::filesystem::path pathOrEmpty(Domain domain, std::string_view path) const;

  HostFolders folders_;
};

}  // namespace velora::engine

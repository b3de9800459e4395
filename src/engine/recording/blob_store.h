#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/byte_buffer.h"

namespace velora::engine {

class EngineFilesystem;
class Host;

/// Byte blobs in one folder, each the whole content of a file named by its key. A store that is not booted, like a key
/// that is not valid, gives the empty answer to everything and touches no file.
class BlobStore {
public:
  /// Boots on a folder relative to Documents, which is created when missing.
  BlobStore(const Host& host, const EngineFilesystem& files, std::string_view folder);

  /// Keys come back from preferences and the run database and end up in paths that are deleted, so only what
  /// `createUniqueKey` could have made is accepted: up to 16 lower-case hexadecimal digits.
  static bool isValidKey(std::string_view key);

  /// Lists the folder anew. Subfolders and files whose names are not keys are left out.
  bool boot();
  bool isBooted() const { return booted_; }

  /// In the order found or added.
  const std::vector<std::string>& keys() const { return keys_; }
  std::size_t count() const { return keys_.size(); }
  std::optional<std::string> keyAtIndex(std::size_t index) const;
  bool exists(std::string_view key) const;
  std::uint64_t sizeBytes(std::string_view key) const;

  std::optional<ByteBuffer> load(std::string_view key) const;
  /// Replaces the blob atomically: after a failure or a crash the old one is still whole.
  bool store(std::string_view key, ByteView data);
  /// Stores under a new key and answers it.
  std::optional<std::string> createFromData(ByteView data);
  /// The time in whole seconds, in hexadecimal, raised until no blob has or had it. Only storing takes the key.
  std::string createUniqueKey() const;
  bool copy(std::string_view fromKey, std::string_view toKey);

  /// Deletes the blob, its mark, and what was set aside under its key.
  void erase(std::string_view key);
  /// A mark beside a blob is an empty file: on a disk too full for a new blob it can still be made, and so tell of a
  /// change that the blob could not take.
  bool mark(std::string_view key);
  bool isMarked(std::string_view key) const;
  void unmark(std::string_view key);
  /// Takes an unreadable blob out of the store but leaves it on disk. Its key is not given out again.
  bool setAside(std::string_view key);

  /// Forgets the folder for good, leaving its files.
  void clear();
  /// Deletes the folder as well.
  void zap();

private:
  /// None when the store is not booted or the key not valid.
  std::optional<std::filesystem::path> pathOf(std::string_view key) const;
  std::optional<std::filesystem::path> markPathOf(std::string_view key) const;

  const Host& host_;
  std::filesystem::path path_;
  std::vector<std::string> keys_;
  bool booted_ = false;
};

}  // namespace velora::engine

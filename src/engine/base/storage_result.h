#pragma once

namespace velora::engine {

/// How reading one of the engine's files went.
enum class StorageResult {
  Ok = 0,
  NotOpen = 1,
  CannotOpen = 16,
  /// A wrong magic number, length or checksum, or a read that came up short.
  Malformed = 17,
  OutOfRange = 20,
};

}  // namespace velora::engine

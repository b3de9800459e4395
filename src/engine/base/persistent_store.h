#pragma once

#include <filesystem>

#include "engine/base/engine_map.h"

namespace velora::engine {

/// A map bound to a file. Changes stay in memory until `commit` or destruction.
class PersistentStore : public EngineMap {
public:
  PersistentStore() = default;
  ~PersistentStore();
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;

  /// The store is usable whatever the result: a missing file is created by the next commit, and a damaged one leaves
  /// the pairs that could be read, whose values may be wrong.
  StorageResult open(std::filesystem::path path);

  /// Replaces the file atomically when the map has changed. After a failure the next commit tries again.
  bool commit();

private:
  std::filesystem::path path_;
};

}  // namespace velora::engine

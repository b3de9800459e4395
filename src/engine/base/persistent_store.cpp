/*
 * Loads a map from a checksummed file and writes it back. Both directions keep one order: magic
 * number, pairs, checksum. The path given to open is also where later commits write.
 */
#include "engine/base/persistent_store.h"

#include "engine/base/byte_stream.h"
#include "engine/base/engine_file.h"

namespace velora::engine {

namespace {

constexpr std::uint32_t kMagic = 0xF90110AE;

}  // namespace

PersistentStore::~PersistentStore() {
  commit();
}

StorageResult PersistentStore::open(std::filesystem::path path) {
  clear();
  path_ = std::move(path);
  auto bytes = readFile(path_);
  if (!bytes) {
    return StorageResult::CannotOpen;
  }
  ByteStream stream(std::move(*bytes));
  // The checks run left to right and stop at the first failure, so no pair is read after a wrong
  // magic number.
  const bool sound =
      stream.readUInt32() == kMagic && deserialize(stream) == StorageResult::Ok && stream.validateChecksum();
  return sound ? StorageResult::Ok : StorageResult::Malformed;
}

bool PersistentStore::commit() {
  if (!isModified()) {
    return true;
  }
  ByteStream stream;
  stream.writeUInt32(kMagic);
  serialize(stream);
  stream.recordChecksum();
  if (!writeFileAtomically(path_, stream.bytes())) {
    return false;
  }
  markUnmodified();
  return true;
}

}  // namespace velora::engine

/*
 * Keeps byte blobs as files in one folder and mirrors their names in keys_, which boot() fills and
 * storing, erasing and setting aside keep up to date. Which keys exist is answered from that list,
 * while contents, sizes and marks come from disk. File access by key goes through pathOf(), so a
 * method only has to test for an empty path to cover both an unbooted store and an invalid key.
 */
#include "engine/recording/blob_store.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/base/engine_filesystem.h"
#include "engine/base/host.h"

namespace velora::engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestKey = 16;

std::string hexadecimal(std::uint32_t value) {
  std::array<char, kLongestKey> digits{};
  // No terminator is written, so the returned end pointer bounds the text. A 32-bit value takes at
  // most 8 of the 16 places.
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr};
}

}  // namespace

BlobStore::BlobStore(const Host& host, const EngineFilesystem& files, std::string_view folder)
    : host_(host), path_(files.documentsPath(folder)) {
  boot();
}

bool BlobStore::isValidKey(std::string_view key) {
  // With nothing but these digits allowed, a key holds no dot or slash: it cannot lead out of the
  // folder, and mark files are not taken for blobs.
  return !key.empty() && key.size() <= kLongestKey && key.find_first_not_of("0123456789abcdef") == key.npos;
}

bool BlobStore::boot() {
  keys_.clear();
  std::error_code error;
  fs::create_directories(path_, error);
  const auto items = listFolder(path_);
  booted_ = items.has_value();
  if (!booted_) {
    return false;
  }
  for (const fs::path& item : *items) {
    // With the error argument, an item that cannot be examined counts as no regular file instead
    // of throwing.
    if (std::string name = item.filename().string(); isValidKey(name) && fs::is_regular_file(item, error)) {
      keys_.push_back(std::move(name));
    }
  }
  return true;
}

std::optional<std::string> BlobStore::keyAtIndex(std::size_t index) const {
  if (index >= keys_.size()) {
    return std::nullopt;
  }
  return keys_[index];
}

bool BlobStore::exists(std::string_view key) const {
  return std::ranges::find(keys_, key) != keys_.end();
}

std::uint64_t BlobStore::sizeBytes(std::string_view key) const {
  const auto path = pathOf(key);
  return path ? EngineFile(*path, EngineFile::OpenMode::Read).getSize() : 0;
}

std::optional<ByteBuffer> BlobStore::load(std::string_view key) const {
  const auto path = pathOf(key);
  return path ? readFile(*path) : std::nullopt;
}

bool BlobStore::store(std::string_view key, ByteView data) {
  const auto path = pathOf(key);
  if (!path || !writeFileAtomically(*path, data)) {
    return false;
  }
  // Replacing a blob adds no second entry, so a key stays in the list once.
  if (!exists(key)) {
    keys_.emplace_back(key);
  }
  return true;
}

std::optional<std::string> BlobStore::createFromData(ByteView data) {
  std::string key = createUniqueKey();
  if (!store(key, data)) {
    return std::nullopt;
  }
  return key;
}

std::string BlobStore::createUniqueKey() const {
  for (auto number = static_cast<std::uint32_t>(host_.nowUtcSec());; ++number) {
    std::string key = hexadecimal(number);
    const auto path = pathOf(key);
    // At second 1700000000 the first candidate is 6553f100; if a blob or a file set aside has that
    // name, 6553f101 is next. An unbooted store has no paths, so the first candidate ends the loop
    // and the later store() fails.
    if (!path || (!fileExists(*path) && !fileExists(setAsidePath(*path)))) {
      return key;
    }
  }
}

bool BlobStore::copy(std::string_view fromKey, std::string_view toKey) {
  const auto data = load(fromKey);
  return data && store(toKey, *data);
}

void BlobStore::erase(std::string_view key) {
  if (const auto path = pathOf(key)) {
    deleteFile(*path);
    deleteFile(setAsidePath(*path));
    unmark(key);
    // A copy, because the caller's key may be one of ours.
    std::erase(keys_, std::string(key));
  }
}

bool BlobStore::mark(std::string_view key) {
  const auto path = markPathOf(key);
  if (!path) {
    return false;
  }
  // Closing it writes nothing, so a full disk cannot refuse that.
  EngineFile file(*path, EngineFile::OpenMode::Write);
  return file.isOpen() && file.close();
}

bool BlobStore::isMarked(std::string_view key) const {
  const auto path = markPathOf(key);
  return path && fileExists(*path);
}

void BlobStore::unmark(std::string_view key) {
  if (const auto path = markPathOf(key)) {
    deleteFile(*path);
  }
}

bool BlobStore::setAside(std::string_view key) {
  const auto path = pathOf(key);
  if (!path || !engine::setAside(*path)) {
    return false;
  }
  // Compared through a copy as in erase(), because removing entries shifts the strings that the
  // caller's key may point into.
  std::erase(keys_, std::string(key));
  return true;
}

void BlobStore::clear() {
  path_.clear();
  keys_.clear();
  booted_ = false;
}

void BlobStore::zap() {
  // After clear() or a failed boot there is no folder to answer for, so nothing is deleted.
  if (booted_) {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  clear();
}

std::optional<fs::path> BlobStore::pathOf(std::string_view key) const {
  if (!booted_ || !isValidKey(key)) {
    return std::nullopt;
  }
  return path_ / key;
}

std::optional<fs::path> BlobStore::markPathOf(std::string_view key) const {
  auto path = pathOf(key);
  // Appends to the file name, where the / operator would add a folder level: 6553f100.mark lies
  // beside 6553f100.
  return path ? std::optional(*path += ".mark") : std::nullopt;
}

}  // namespace velora::engine

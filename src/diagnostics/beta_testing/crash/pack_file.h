#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velora::beta_testing {

/// A MessagePack file, fit for a signal handler: every item goes to the descriptor at once, so what a dying process
/// has written is whole up to its last call. Every operation fails on a file that could not be opened.
class PackFile {
public:
  /// For reading and writing, and empty.
  static PackFile create(const char* path);
  static PackFile open(const char* path);

  ~PackFile();
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  /// Whether every write so far was whole.
  bool isSound() const { return isSound_; }

  bool packUint32(std::uint32_t value) { return writeHeader(0xce, value, 4); }
  bool packUint64(std::uint64_t value) { return writeHeader(0xcf, value, 8); }
  bool packRaw(std::string_view bytes);
  bool packArray(std::size_t count) { return writeCount(0x90, 0xdc, count); }
  bool packMap(std::size_t count) { return writeCount(0x80, 0xde, count); }
  /// Appends all that is left of `source`. False when that is nothing.
  bool copyFrom(const PackFile& source);

  // These read the one value at the file's start; none when that is of another type, or cut short.
  std::optional<std::uint32_t> unpackUint32() const;
  /// Also none when it does not fit.
  std::optional<std::string_view> unpackRaw(std::span<char> room) const;

private:
  explicit PackFile(int descriptor) : descriptor_(descriptor), isSound_(isOpen()) {}

  bool writeCount(std::uint8_t shortType, std::uint8_t longType, std::size_t count);
  bool writeHeader(std::uint8_t type, std::uint64_t number, int numberSize);
  bool write(std::string_view bytes);
  std::optional<std::uint32_t> readNumber(int offset, int size) const;

  int descriptor_;
  bool isSound_;
};

}  // namespace velora::beta_testing

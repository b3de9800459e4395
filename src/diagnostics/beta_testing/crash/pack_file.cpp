#include "diagnostics/beta_testing/crash/pack_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "diagnostics/signal_safe/raw_io.h"

namespace velora::beta_testing {
namespace {

constexpr std::uint8_t kShortRaw = 0xa0;
constexpr std::uint8_t kRaw16 = 0xda;
constexpr std::uint8_t kRaw32 = 0xdb;
// Strings too take the long form from here on, although their short one would reach 31.
constexpr std::size_t kFirstLongCount = 16;

}  // namespace

PackFile PackFile::create(const char* path) {
  return PackFile(::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

PackFile PackFile::open(const char* path) {
  return PackFile(::open(path, O_RDONLY | O_CLOEXEC));
}

PackFile::~PackFile() {
  if (isOpen()) {
    close(descriptor_);
  }
}

bool PackFile::packRaw(std::string_view bytes) {
  return writeCount(kShortRaw, kRaw16, bytes.size()) && write(bytes);
}

bool PackFile::copyFrom(const PackFile& source) {
  std::array<char, 512> chunk;
  bool copiedAny = false;
  ssize_t size = 0;
  while ((size = read(source.descriptor_, chunk.data(), chunk.size())) > 0) {
    copiedAny = write({chunk.data(), static_cast<std::size_t>(size)});
  }
  return copiedAny && size == 0 && isSound_;
}

std::optional<std::uint32_t> PackFile::unpackUint32() const {
  return readNumber(0, 1) == 0xce ? readNumber(1, 4) : std::nullopt;
}

std::optional<std::string_view> PackFile::unpackRaw(std::span<char> room) const {
  const std::uint32_t type = readNumber(0, 1).value_or(0);
  const int lengthSize = type == kRaw16 ? 2 : type == kRaw32 ? 4 : 0;
  if (lengthSize == 0 && (type & 0xe0) != kShortRaw) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> length = lengthSize == 0 ? type & 0x1f : readNumber(1, lengthSize);
  if (!length || *length > room.size() || pread(descriptor_, room.data(), *length, 1 + lengthSize) != *length) {
    return std::nullopt;
  }
  return std::string_view(room.data(), *length);
}

bool PackFile::writeCount(std::uint8_t shortType, std::uint8_t longType, std::size_t count) {
  if (count < kFirstLongCount) {
    return writeHeader(shortType | count, 0, 0);
  }
  // The type with a count of 32 bits always follows the one with 16.
  return count <= 0xffff ? writeHeader(longType, count, 2) : writeHeader(longType + 1, count, 4);
}

bool PackFile::writeHeader(std::uint8_t type, std::uint64_t number, int numberSize) {
  std::array<char, 9> header{static_cast<char>(type)};
  for (int index = numberSize; index > 0; --index, number >>= 8) {
    header[index] = static_cast<char>(number);
  }
  return write({header.data(), static_cast<std::size_t>(numberSize) + 1});
}

bool PackFile::write(std::string_view bytes) {
  return isSound_ = isSound_ && signal_safe::writeAll(descriptor_, bytes);
}

std::optional<std::uint32_t> PackFile::readNumber(int offset, int size) const {
  std::array<std::uint8_t, 4> bytes;
  if (pread(descriptor_, bytes.data(), size, offset) != size) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (const std::uint8_t byte : std::span(bytes).first(size)) {
    number = number << 8 | byte;
  }
  return number;
}

}  // namespace velora::beta_testing

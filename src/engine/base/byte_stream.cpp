/*
 * Keeps a growing byte array that is written at the end and read from `position_`, with integers
 * stored least significant byte first. Written and read bytes are added to one running
 * `checksum_`, so a reader that starts from zero and goes through the same content reaches the
 * writer's sum. Plain reads past the end do not fail but give zeros for the missing bytes.
 */
#include "engine/base/byte_stream.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>

namespace velora::engine {

void ByteStream::clear() {
  bytes_.clear();
  position_ = 0;
  checksum_ = 0;
}

void ByteStream::streamWrite(ByteView bytes) {
  checksum_ = std::accumulate(bytes.begin(), bytes.end(), checksum_);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// The zeros need not be summed, as they would add nothing.
void ByteStream::writePadding(std::size_t count) {
  bytes_.resize(bytes_.size() + count);
}

void ByteStream::writeFloat(double value) {
  writeInteger(std::bit_cast<std::uint64_t>(value), sizeof value);
}

void ByteStream::writeBuffer(ByteView bytes) {
  writeUInt32(static_cast<std::uint32_t>(bytes.size()));
  streamWrite(bytes);
}

void ByteStream::streamRead(std::span<std::uint8_t> destination) {
  const auto copied = std::ranges::copy(take(destination.size()), destination.begin());
  std::fill(copied.out, destination.end(), 0);
}

double ByteStream::readFloat() {
  return std::bit_cast<double>(readInteger(sizeof(double)));
}

std::optional<ByteBuffer> ByteStream::readBuffer() {
  const std::int32_t length = readInt32();
  // Checked before anything is taken, so a damaged length cannot ask for a huge buffer.
  if (length < 0 || static_cast<std::size_t>(length) > bytesLeft()) {
    return std::nullopt;
  }
  const ByteView bytes = take(static_cast<std::size_t>(length));
  return ByteBuffer(bytes.begin(), bytes.end());
}

std::optional<std::string> ByteStream::readString() {
  const auto bytes = readBuffer();
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(terminatedTextOf(*bytes));
}

bool ByteStream::validateChecksum() {
  // Copied first, because reading the stored sum adds its own bytes to `checksum_`.
  const std::uint32_t expected = checksum_;
  return bytesLeft() >= sizeof expected && readUInt32() == expected;
}

void ByteStream::writeInteger(std::uint64_t value, std::size_t size) {
  for (std::size_t index = 0; index < size; ++index) {
    // 0x0102 in two bytes is stored as 02 01.
    const auto byte = static_cast<std::uint8_t>(value >> (index * CHAR_BIT));
    checksum_ += byte;
    bytes_.push_back(byte);
  }
}

std::uint64_t ByteStream::readInteger(std::size_t size) {
  const ByteView bytes = take(size);
  std::uint64_t value = 0;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    value |= std::uint64_t{bytes[index]} << (index * CHAR_BIT);
  }
  return value;
}

// The view points into `bytes_`, so it must be used before the next write.
ByteView ByteStream::take(std::size_t count) {
  const ByteView bytes = ByteView(bytes_).subspan(position_, std::min(count, bytesLeft()));
  position_ += bytes.size();
  checksum_ = std::accumulate(bytes.begin(), bytes.end(), checksum_);
  return bytes;
}

}  // namespace velora::engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/byte_buffer.h"

namespace velora::engine {

/// The format of the engine's structured files: little-endian values without gaps, closed by the sum of their bytes.
/// Writing appends. Reading past the end yields zeros, so a reader decodes all and then asks `validateChecksum`.
class ByteStream {
public:
  ByteStream() = default;
  explicit ByteStream(ByteBuffer bytes) : bytes_(std::move(bytes)) {}

  const ByteBuffer& bytes() const { return bytes_; }
  std::size_t position() const { return position_; }
  std::size_t bytesLeft() const { return bytes_.size() - position_; }
  void clear();

  void streamWrite(ByteView bytes);
  /// Writes zeros, for the gaps in a record's layout.
  void writePadding(std::size_t count);
  /// Takes four bytes.
  void writeBool(bool value) { writeUInt32(value ? 1 : 0); }
  /// Takes eight bytes.
  void writeFloat(double value);
  void writeUInt32(std::uint32_t value) { writeInteger(value, sizeof value); }
  void writeInt32(std::int32_t value) { writeUInt32(static_cast<std::uint32_t>(value)); }
  void writeUInt16(std::uint16_t value) { writeInteger(value, sizeof value); }
  void writeInt16(std::int16_t value) { writeUInt16(static_cast<std::uint16_t>(value)); }
  void writeUInt8(std::uint8_t value) { writeInteger(value, sizeof value); }
  /// A 32-bit length, then the bytes.
  void writeBuffer(ByteView bytes);
  /// As a buffer that ends in a NUL; an empty text is the length 0 alone.
  void writeString(std::string_view text) { writeBuffer(terminatedBytesOf(text)); }
  /// Appends the sum of every byte so far.
  void recordChecksum() { writeUInt32(checksum_); }

  void streamRead(std::span<std::uint8_t> destination);
  void skip(std::size_t count) { take(count); }
  bool readBool() { return readUInt32() != 0; }
  double readFloat();
  std::uint32_t readUInt32() { return static_cast<std::uint32_t>(readInteger(sizeof(std::uint32_t))); }
  std::int32_t readInt32() { return static_cast<std::int32_t>(readUInt32()); }
  std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readInteger(sizeof(std::uint16_t))); }
  std::int16_t readInt16() { return static_cast<std::int16_t>(readUInt16()); }
  std::uint8_t readUInt8() { return static_cast<std::uint8_t>(readInteger(sizeof(std::uint8_t))); }
  /// None when the stored length is negative or more than the bytes left.
  std::optional<ByteBuffer> readBuffer();
  std::optional<std::string> readString();
  /// Whether the next four bytes are there and hold the sum of every byte read before them.
  bool validateChecksum();

private:
  void writeInteger(std::uint64_t value, std::size_t size);
  std::uint64_t readInteger(std::size_t size);
  /// Consumes `count` bytes, or as many as are left.
  ByteView take(std::size_t count);

  ByteBuffer bytes_;
  std::size_t position_ = 0;
  std::uint32_t checksum_ = 0;
};

}  // namespace velora::engine

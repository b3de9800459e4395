#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace velora::crash_reporting {

class AsyncFile;

/// Writes protocol-buffers fields without allocating or, given no file, only counts their bytes.
class FieldPacker {
public:
  explicit FieldPacker(AsyncFile* file = nullptr) : file_(file) {}

  /// For int32, int64, uint32, uint64, bool and enum.
  void varint(int field, std::uint64_t value);
  /// For sint32 and sint64.
  void zigzag(int field, std::int64_t value);
  /// For fixed32 and sfixed32, fixed64 and sfixed64, float and double.
  void fixed(int field, std::uint32_t value);
  void fixed(int field, std::uint64_t value);
  void fixed(int field, float value) { fixed(field, std::bit_cast<std::uint32_t>(value)); }
  void fixed(int field, double value) { fixed(field, std::bit_cast<std::uint64_t>(value)); }
  /// For string and bytes.
  void bytes(int field, std::string_view value);

  /// `body` packs the message's fields. It is called twice, first to measure, and must do the same both times.
  template <typename Body>
  void message(int field, const Body& body) {
    const std::size_t bodySize = measure(body);
    key(field, WireType::Delimited);
    rawVarint(bodySize);
    if (file_) {
      body(*this);
    } else {
      size_ += bodySize;
    }
  }

  template <typename Body>
  static std::size_t measure(const Body& body) {
    FieldPacker counter;
    body(counter);
    return counter.size_;
  }

private:
  enum class WireType { Varint = 0, Fixed64 = 1, Delimited = 2, Fixed32 = 5 };

  void key(int field, WireType type) { rawVarint(field << 3 | static_cast<int>(type)); }
  void rawVarint(std::uint64_t value);
  void rawLittleEndian(std::uint64_t value, std::size_t size);
  void raw(std::string_view bytes);

  AsyncFile* file_;
  std::size_t size_ = 0;
};

}  // namespace velora::crash_reporting

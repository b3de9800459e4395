#include "diagnostics/crash_reporting/capture/field_packer.h"

#include "diagnostics/crash_reporting/capture/async_file.h"

namespace velora::crash_reporting {

void FieldPacker::varint(int field, std::uint64_t value) {
  key(field, WireType::Varint);
  rawVarint(value);
}

void FieldPacker::zigzag(int field, std::int64_t value) {
  varint(field, static_cast<std::uint64_t>(value) << 1 ^ static_cast<std::uint64_t>(value >> 63));
}

void FieldPacker::fixed(int field, std::uint32_t value) {
  key(field, WireType::Fixed32);
  rawLittleEndian(value, sizeof value);
}

void FieldPacker::fixed(int field, std::uint64_t value) {
  key(field, WireType::Fixed64);
  rawLittleEndian(value, sizeof value);
}

void FieldPacker::bytes(int field, std::string_view value) {
  key(field, WireType::Delimited);
  rawVarint(value.size());
  raw(value);
}

void FieldPacker::rawVarint(std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) {
    rawLittleEndian(value | 0x80, 1);
  }
  rawLittleEndian(value, 1);
}

void FieldPacker::rawLittleEndian(std::uint64_t value, std::size_t size) {
  for (std::size_t index = 0; index < size; ++index) {
    const auto byte = static_cast<char>(value >> 8 * index);
    raw({&byte, 1});
  }
}

void FieldPacker::raw(std::string_view bytes) {
  size_ += bytes.size();
  if (file_) {
    file_->write(bytes);
  }
}

}  // namespace velora::crash_reporting

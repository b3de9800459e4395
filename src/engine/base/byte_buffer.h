#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velora::engine {

using ByteBuffer = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view textOf(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The text up to its first NUL, or all of it when there is none.
inline std::string_view terminatedTextOf(ByteView bytes) {
  const std::string_view text = textOf(bytes);
  return text.substr(0, text.find('\0'));
}

/// The stored form of a text: its bytes and a NUL, or nothing for an empty text.
inline ByteBuffer terminatedBytesOf(std::string_view text) {
  ByteBuffer bytes(text.begin(), text.end());
  if (!bytes.empty()) {
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace velora::engine

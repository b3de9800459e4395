#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string_view>

namespace velora::signal_safe {

/// A text in a buffer of its own, always ended by a NUL. What does not fit is dropped.
template <std::size_t kCapacity>
class FixedText {
public:
  FixedText() = default;
  /// Of texts, and of whole numbers in decimal.
  template <typename... Pieces>
  explicit FixedText(const Pieces&... pieces) {
    (append(pieces), ...);
  }

  void append(std::string_view text) { size_ += text.copy(bytes_.data() + size_, kCapacity - size_); }
  void append(std::integral auto number) {
    std::array<char, 20> digits;
    append({digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr});
  }

  /// Exactly the lowest `width` digits, in lower case.
  void appendHex(std::uint64_t number, int width) {
    while (width-- > 0) {
      append(std::string_view("0123456789abcdef").substr(number >> 4 * width & 0xf, 1));
    }
  }

  /// With spaces after it, up to `width`.
  void appendPadded(std::string_view text, std::size_t width) {
    append(text);
    for (std::size_t length = text.size(); length < width; ++length) {
      append(" ");
    }
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  const char* c_str() const { return bytes_.data(); }
  bool empty() const { return size_ == 0; }

private:
  std::array<char, kCapacity + 1> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace velora::signal_safe

#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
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
  void append(std::integral auto number, int base = 10) {
    std::array<char, 66> digits;
    append({digits.data(), std::to_chars(digits.begin(), digits.end(), number, base).ptr});
  }

  std::string_view view() const { return {bytes_.data(), size_}; }
  const char* c_str() const { return bytes_.data(); }
  bool empty() const { return size_ == 0; }

private:
  std::array<char, kCapacity + 1> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace velora::signal_safe

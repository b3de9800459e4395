#pragma once

#include <string>
#include <string_view>

namespace velora::beta_testing {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Not NUL, a surrogate or a noncharacter.
bool isLegalCodePoint(char32_t codePoint);

struct Utf8Sequence {
  enum class Form { WellFormed, CutShort, IllFormed };

  Form form;
  char32_t codePoint;
  /// The bytes to go on by, at least one.
  std::size_t length;
};

/// Reads the sequence at the start of `bytes`, whose first is not ASCII.
Utf8Sequence decodeUtf8CodePoint(std::string_view bytes);

void appendUtf8(std::string& text, char32_t codePoint);

}  // namespace velora::beta_testing

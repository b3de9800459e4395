/*
 * Decodes one multibyte UTF-8 sequence, and appends one code point as UTF-8, both by a table of
 * the first code point for each length. Decoding refuses what `isLegalCodePoint` does; appending
 * leaves that check to its caller.
 */
#include "diagnostics/beta_testing/json/utf8.h"

#include <bit>

namespace velora::beta_testing {
namespace {

// The first code point that needs so many continuation bytes.
constexpr std::array<char32_t, 4> kFirstOfLength = {0, 0x80, 0x800, 0x10000};
constexpr char32_t kLastCodePoint = 0x10FFFF;

}  // namespace

bool isLegalCodePoint(char32_t codePoint) {
  const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // Besides one block, the last two code points of each plane, such as U+FFFF and U+1FFFE.
  const bool isNoncharacter = (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
  return codePoint != 0 && codePoint <= kLastCodePoint && !isSurrogate && !isNoncharacter;
}

Utf8Sequence decodeUtf8CodePoint(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  // The lead must be 0x80 or more, or this would wrap below 0. E2 starts with three ones, so two
  // bytes follow, and E2 82 AC gives 0x20AC.
  const auto expected = static_cast<std::size_t>(std::countl_one(lead) - 1);
  char32_t codePoint = lead & (0x3F >> expected);
  std::size_t length = 1;
  for (; length <= expected && length < bytes.size() && (bytes[length] & 0xC0) == 0x80; ++length) {
    codePoint = codePoint << 6 | (bytes[length] & 0x3F);
  }
  if (length <= expected) {
    return {length == bytes.size() ? Utf8Sequence::Form::CutShort : Utf8Sequence::Form::IllFormed,
            kReplacementCharacter, length};
  }
  // A stray continuation byte expects 0 more, and C0 80 is longer than its code point needs.
  if (expected == 0 || expected >= kFirstOfLength.size() || codePoint < kFirstOfLength[expected] ||
      !isLegalCodePoint(codePoint)) {
    return {Utf8Sequence::Form::IllFormed, kReplacementCharacter, length};
  }
  return {Utf8Sequence::Form::WellFormed, codePoint, length};
}

void appendUtf8(std::string& text, char32_t codePoint) {
  const auto continuations =
      static_cast<int>(std::ranges::upper_bound(kFirstOfLength, codePoint) - kFirstOfLength.begin() - 1);
  // The cast below keeps the low byte: 0x20AC has 2 continuations, 0xFF80 >> 2 ends in E0, and
  // with the top bits, 2, the lead is E2.
  const char32_t leadBits = continuations == 0 ? 0 : 0xFF80 >> continuations;
  text += static_cast<char>(leadBits | codePoint >> 6 * continuations);
  for (int left = continuations - 1; left >= 0; --left) {
    text += static_cast<char>(0x80 | (codePoint >> 6 * left & 0x3F));
  }
}

}  // namespace velora::beta_testing

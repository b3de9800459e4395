#pragma once

namespace velora::beta_testing {

// The bits of the parse options. 0 is strict JSON.
inline constexpr unsigned kParseOptionAllowComments = 1;
/// U+0085, U+2028 and U+2029 count as line breaks.
inline constexpr unsigned kParseOptionUnicodeLineBreaks = 2;
/// With U+FFFD, instead of failing.
inline constexpr unsigned kParseOptionReplaceIllegalUnicode = 4;
inline constexpr unsigned kParseOptionAllowTrailingText = 8;
inline constexpr unsigned kAllParseOptions = 15;

// The bits of the serialize options.
/// Lines, indents and sorted keys.
inline constexpr unsigned kSerializeOptionPretty = 1;
inline constexpr unsigned kSerializeOptionEscapeNonASCII = 2;
inline constexpr unsigned kSerializeOptionEscapeSlash = 16;

}  // namespace velora::beta_testing

/*
 * Cuts JSON text into tokens, one for each call of `next`, which skips whitespace and comments,
 * reads a mark, string, number or literal, and answers it with its source text and decoded value.
 * The readers share the index and the line number: `take` moves the index only past what it has
 * matched, and `fail` reports both as they stand. Strings are decoded piece by piece with the
 * UTF-8 helpers, and numbers end as the raw bytes of a signed, unsigned or real value.
 */
#include "diagnostics/beta_testing/json/json_tokenizer.h"

#include <charconv>
#include <cstdio>

#include <locale.h>

#include "diagnostics/beta_testing/json/json_options.h"
#include "diagnostics/beta_testing/json/utf8.h"

namespace velora::beta_testing {
namespace {

using Type = JsonToken::Type;

constexpr std::pair<std::string_view, Type> kPunctuation[] = {{"{", Type::ObjectBegin}, {"}", Type::ObjectEnd},
                                                              {"[", Type::ArrayBegin},  {"]", Type::ArrayEnd},
                                                              {":", Type::Colon},       {",", Type::Comma}};
constexpr std::pair<std::string_view, Type> kLiterals[] = {
    {"true", Type::True}, {"false", Type::False}, {"null", Type::Null}};

bool isDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

/// Rather than `from_chars`, which tells neither overflow from underflow nor either from a subnormal number.
double toReal(const std::string& number) {
  // The C locale keeps the decimal separator a point, whatever locale the process has set.
  static const locale_t kPlainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, kPlainLocale);
}

template <typename Integer>
std::optional<Integer> toInteger(std::string_view number) {
  Integer value = 0;
  // Out of range answers none. An unsigned type also refuses the minus sign, so a negative number
  // too low for a signed one is not wrapped round.
  return std::from_chars(number.begin(), number.end(), value).ec == std::errc() ? std::optional(value) : std::nullopt;
}

}  // namespace

JsonToken JsonTokenizer::next() {
  skipWhitespace();
  const std::size_t start = index_;
  JsonToken token;
  token.type = readToken(token.value);
  token.text = text_.substr(start, index_ - start);
  return token;
}

void JsonTokenizer::skipWhitespace() {
  while (take(" ") || take("\t") || takeNewline() || takeComment()) {
  }
}

void JsonTokenizer::fail(std::string description) const {
  throw BetaJsonError{std::move(description), index_, lineNumber_};
}

bool JsonTokenizer::take(std::string_view expected) {
  const bool isThere = rest().starts_with(expected);
  index_ += isThere ? expected.size() : 0;
  return isThere;
}

bool JsonTokenizer::takeNewline() {
  // The pair comes first, or one CR LF would count as two lines.
  const bool isThere =
      take("\r\n") || take("\r") || take("\n") ||
      (options_ & kParseOptionUnicodeLineBreaks && (take("\u0085") || take("\u2028") || take("\u2029")));
  lineNumber_ += isThere ? 1 : 0;
  return isThere;
}

bool JsonTokenizer::takeComment() {
  const bool isBlock = rest().starts_with("/*");
  if (!(options_ & kParseOptionAllowComments) || !(isBlock || rest().starts_with("//"))) {
    return false;
  }
  // Past the slash alone: the opening star may be the closing one too.
  ++index_;
  // A block comment left open runs to the end of the text without an error here. Line breaks
  // inside a block still count.
  while (!isAtEnd() && !(isBlock && take("*/"))) {
    if (!takeNewline()) {
      ++index_;
    } else if (!isBlock) {
      break;
    }
  }
  return true;
}

bool JsonTokenizer::takeDigits() {
  const std::size_t start = index_;
  while (!isAtEnd() && isDigit(text_[index_])) {
    ++index_;
  }
  return index_ > start;
}

Type JsonTokenizer::readToken(TokenValue& value) {
  for (const auto& [mark, type] : kPunctuation) {
    if (take(mark)) {
      return type;
    }
  }
  if (take("\"")) {
    value.bytes = readString();
    return Type::String;
  }
  if (!isAtEnd() && (text_[index_] == '-' || isDigit(text_[index_]))) {
    value = readNumber();
    return Type::Number;
  }
  for (const auto& [word, type] : kLiterals) {
    // A literal needs a byte after it, as a number does in `readNumber`: the top level is a
    // container, so neither can end a valid text.
    if (rest().size() > word.size() && take(word)) {
      return type;
    }
  }
  fail(R"(Unexpected token, wanted '{', '}', '[', ']', ',', ':', 'true', 'false', 'null', '"STRING"', 'NUMBER'.)");
}

TokenValue JsonTokenizer::readNumber() {
  const std::size_t start = index_;
  const bool isNegative = take("-");
  // A leading 0 is the whole part by itself, so 01 reads as the number 0, and the 1 is left for
  // the next token.
  bool isValid = take("0") || takeDigits();
  const std::size_t wholeEnd = index_;
  if (isValid && take(".")) {
    isValid = takeDigits();
  }
  const std::size_t mantissaEnd = index_;
  if (isValid && (take("e") || take("E"))) {
    if (!take("+")) {
      take("-");
    }
    isValid = takeDigits();
  }
  if (!isValid || isAtEnd()) {
    fail("Invalid number.");
  }

  const std::string number(text_.substr(start, index_ - start));

  // A fraction or an exponent makes a real, and so does -0, whose sign an integer would lose.
  if (index_ > wholeEnd || number == "-0") {
    const double real = toReal(number);
    // Zero is an underflow only if the mantissa has a digit other than 0: 1e-400 fails, while 0e5
    // is a plain zero, its 5 lying past the mantissa.
    if (std::isinf(real) || (real == 0 && number.find_first_of("123456789") < mantissaEnd - start)) {
      fail("The value '" + number + "' " + "could not be represented as a 'double' due to " +
           (real == 0 ? "underflow." : "overflow."));
    }
    return TokenValue::of(TokenValue::Type::Real, real);
  }
  // Only negative numbers are marked signed. The token cache makes signed objects of the unsigned
  // ones that fit.
  if (const auto negative = toInteger<std::int64_t>(number); isNegative && negative) {
    return TokenValue::of(TokenValue::Type::Signed, *negative);
  }
  if (const auto positive = toInteger<std::uint64_t>(number)) {
    return TokenValue::of(TokenValue::Type::Unsigned, *positive);
  }
  fail("The value '" + number + "' " +
       (isNegative ? "exceeded the minimum value that could be represented: " + std::to_string(INT64_MIN)
                   : "exceeded the maximum value that could be represented: " + std::to_string(UINT64_MAX)) +
       '.');
}

std::string JsonTokenizer::readString() {
  std::string text;
  while (!take("\"")) {
    if (!isAtEnd() && text_[index_] & 0x80) {
      readMultibyte(text);
      continue;
    }
    const char byte = takeStringByte();
    if (byte < 0x20) {
      std::array<char, 64> message;
      std::snprintf(message.data(), message.size(), "Invalid character < 0x20 found in string: 0x%2.2x.", byte);
      // Back to the offending byte, so that the error points at it.
      --index_;
      fail(message.data());
    }
    appendUtf8(text, byte == '\\' ? readEscape() : static_cast<char32_t>(byte));
  }
  return text;
}

char JsonTokenizer::takeStringByte() {
  if (isAtEnd()) {
    fail("Invalid string.");
  }
  return text_[index_++];
}

void JsonTokenizer::readMultibyte(std::string& text) {
  const Utf8Sequence sequence = decodeUtf8CodePoint(rest());
  // Fails even with the option to replace, unlike an ill-formed sequence, which becomes one U+FFFD
  // for all the bytes it took.
  if (sequence.form == Utf8Sequence::Form::CutShort) {
    fail(R"(End of buffer reached while parsing UTF8 in "" string.)");
  }
  const bool isWellFormed = sequence.form == Utf8Sequence::Form::WellFormed;
  appendUtf8(text, isWellFormed ? sequence.codePoint : replaceOrFail(R"(Illegal UTF8 sequence found in "" string.)"));
  // Moved only now, so that a failure above points at the start of the sequence.
  index_ += sequence.length;
}

char32_t JsonTokenizer::readEscape() {
  constexpr std::string_view kLetters = "\"\\/bfnrt";
  // Each meaning stands at the index of its letter: n is at 5, and so is the newline.
  constexpr std::u32string_view kMeanings = U"\"\\/\b\f\n\r\t";
  const char letter = takeStringByte();
  if (letter == 'u') {
    return readUnicodeEscape();
  }
  if (kLetters.find(letter) == std::string_view::npos) {
    fail(R"(Invalid escape sequence found in "" string.)");
  }
  return kMeanings[kLetters.find(letter)];
}

char32_t JsonTokenizer::readUnicodeEscape() {
  char32_t codePoint = readHexQuad();
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    if (!take("\\u")) {
      return replaceOrFail(
          R"(Required a second \u Unicode escape sequence following a surrogate \u Unicode escape sequence.)");
    }
    if (const char32_t low = readHexQuad(); low >= 0xDC00 && low <= 0xDFFF) {
      codePoint = 0x10000 + (codePoint - 0xD800) * 1024 + (low - 0xDC00);
    }
  }
  // A lone low surrogate, or a high one followed by some other escape, is still a surrogate here
  // and so illegal. In the second case one replacement stands for both escapes.
  return isLegalCodePoint(codePoint) ? codePoint : replaceOrFail(R"(Illegal \u Unicode escape sequence.)");
}

char32_t JsonTokenizer::readHexQuad() {
  char32_t unit = 0;
  for (int count = 0; count < 4; ++count) {
    const char digit = takeStringByte();
    unsigned value = 0;
    if (std::from_chars(&digit, &digit + 1, value, 16).ec != std::errc()) {
      std::string message =
          R"(Unexpected character found in \u Unicode escape sequence.  Found '?', expected [0-9a-fA-F].)";
      message[message.find('?')] = digit;
      fail(message);
    }
    unit = unit << 4 | value;
  }
  return unit;
}

char32_t JsonTokenizer::replaceOrFail(const char* description) const {
  if (!(options_ & kParseOptionReplaceIllegalUnicode)) {
    fail(description);
  }
  return kReplacementCharacter;
}

}  // namespace velora::beta_testing

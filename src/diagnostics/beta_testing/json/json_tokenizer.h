#pragma once

#include "diagnostics/beta_testing/json/token_cache.h"

namespace velora::beta_testing {

struct JsonToken {
  enum class Type { Number, String, True, False, Null, ArrayBegin, ObjectBegin, ArrayEnd, ObjectEnd, Colon, Comma };

  bool beginsValue() const { return type <= Type::ObjectBegin; }

  Type type;
  std::string_view text;
  /// Of a number or a string.
  TokenValue value;
};

/// Cuts a text into tokens. Errors are thrown as `BetaJsonError`, for the decoder to catch.
class JsonTokenizer {
public:
  JsonTokenizer(std::string_view text, unsigned options) : text_(text), options_(options) {}

  JsonToken next();
  void skipWhitespace();
  bool isAtEnd() const { return index_ == text_.size(); }

  [[noreturn]] void fail(std::string description) const;

private:
  std::string_view rest() const { return text_.substr(index_); }
  bool take(std::string_view expected);
  bool takeNewline();
  bool takeComment();
  bool takeDigits();

  JsonToken::Type readToken(TokenValue& value);
  TokenValue readNumber();
  std::string readString();
  char takeStringByte();
  void readMultibyte(std::string& text);
  char32_t readEscape();
  char32_t readUnicodeEscape();
  char32_t readHexQuad();
  /// The replacement character, if the options allow it.
  char32_t replaceOrFail(const char* description) const;

  std::string_view text_;
  unsigned options_;
  std::size_t index_ = 0;
  std::size_t lineNumber_ = 1;
};

}  // namespace velora::beta_testing

#pragma once

#include "net/json/json_base.h"
#include "platform/value.h"

namespace velora::net {

/// Reads UTF-8 JSON, and is lenient about a missing comma between elements or members. A number becomes an integer or a
/// real where that gives its digits back, and a `LongNumber` otherwise.
class JsonParser : public JsonBase {
public:
  /// A dictionary or an array.
  std::optional<platform::Value> objectWithString(const QByteArray& text);
  /// A value of any kind.
  std::optional<platform::Value> fragmentWithString(const QByteArray& text);

private:
  bool scanValue(platform::Value& value);
  bool scanLiteral(const char* word, platform::Value meaning, platform::Value& value);
  bool scanRestOfArray(platform::Value& value);
  bool scanRestOfDictionary(platform::Value& value);
  bool scanMember(platform::Dictionary& dictionary);
  bool scanRestOfString(QString& text);
  bool refuseControlCharacter(unsigned char byte);
  bool scanEscape(QString& text);
  bool scanUnicodeChar(QString& text);
  bool scanHexQuad(char16_t& unit);
  bool scanNumber(platform::Value& value);

  /// Takes a comma if there is one, and answers whether `closing` comes right after it.
  bool findsTrailingComma(char closing);
  bool take(char expected);
  bool takeDigits();
  void skipWhitespace();

  // Always inside a text that ends in a NUL.
  const char* c_ = nullptr;
};

}  // namespace velora::net

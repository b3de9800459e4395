/*
 * Parses by recursive descent, with c_ as the one cursor that the scanners share. scanValue picks
 * a scanner by the first byte, and the container scanners call it again for what they hold. A
 * scanner moves c_ past what it accepts; on failure it adds an error and answers false, and
 * callers may add their own on the way out. fragmentWithString has to set c_ and reset the trace
 * and depth before any scanner runs.
 */
#include "net/json/json_parser.h"

#include <charconv>

#include <QStringDecoder>

#include "platform/text.h"

namespace velora::net {

using platform::stringWithFormat;
using platform::Value;
using Code = JsonError::Code;

namespace {

// A double gives back any decimal of so many significant digits.
constexpr int kDigitsOfADouble = 15;

bool isDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// The NUL that ends the text is below 0x20, so it stops a run as well. The cast matters where char
// is signed: a UTF-8 byte of 0x80 or more would be negative and pass for a control character.
bool endsStringRun(char byte) {
  return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20;
}

// Counts from the first nonzero digit to the last, leaving out the exponent and the zeros at
// either end: 0.001200 has 2 and 1.05e7 has 3.
size_t significantDigits(std::string_view number) {
  const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) {
    return 0;
  }
  return std::ranges::count_if(mantissa.substr(first, mantissa.find_last_of("123456789") - first + 1), isDigit);
}

/// None when the number lies beyond the range of a real.
std::optional<Value> numberFromText(std::string_view text) {
  const char* end = text.data() + text.size();
  qint64 whole = 0;
  const auto [wholeEnd, wholeError] = std::from_chars(text.data(), end, whole);
  // An integer has to use up the whole text; 12.5 stops at the point and 1e3 at the e, so both go
  // on as reals.
  if (wholeEnd == end && wholeError == std::errc()) {
    return whole;
  }
  double real = 0;
  // 1e999, for one, does not fit a double.
  if (std::from_chars(text.data(), end, real).ec != std::errc()) {
    return std::nullopt;
  }
  // If the digits reached the end, this is an integer too big for 64 bits, and it keeps its text
  // even with few significant digits, as 10000000000000000000 does. So does 0.1234567890123456,
  // which has 16.
  if (wholeEnd != end && significantDigits(text) <= kDigitsOfADouble) {
    return real;
  }
  return platform::LongNumber{QString::fromLatin1(text.data(), std::ssize(text))};
}

}  // namespace

std::optional<Value> JsonParser::objectWithString(const QByteArray& text) {
  std::optional<Value> value = fragmentWithString(text);
  // A failed scan goes back as it is, with its errors already in the trace.
  if (!value || value->isDictionary() || value->isArray()) {
    return value;
  }
  addError(Code::Fragment, u"Valid fragment, but not JSON"_s);
  return std::nullopt;
}

std::optional<Value> JsonParser::fragmentWithString(const QByteArray& text) {
  reset();
  // Only a null array counts as no input. An empty one goes on, and scanValue reports the end of
  // the text.
  if (text.isNull()) {
    addError(Code::NoInput, u"Input was 'nil'"_s);
    return std::nullopt;
  }
  c_ = text.constData();
  Value value;
  if (!scanValue(value)) {
    return std::nullopt;
  }
  skipWhitespace();
  if (*c_ == '\0') {
    return value;
  }
  addError(Code::TrailingGarbage, u"Garbage after JSON"_s);
  return std::nullopt;
}

bool JsonParser::scanValue(Value& value) {
  skipWhitespace();
  // The first byte is part of the number, so it is looked at here but left for scanNumber to take.
  if (*c_ == '-' || isDigit(*c_)) {
    return scanNumber(value);
  }
  if (take('{')) {
    return scanRestOfDictionary(value);
  }
  if (take('[')) {
    return scanRestOfArray(value);
  }
  if (take('"')) {
    QString text;
    const bool scanned = scanRestOfString(text);
    value = std::move(text);
    return scanned;
  }
  switch (*c_) {
    case 't':
      return scanLiteral("true", true, value);
    case 'f':
      return scanLiteral("false", false, value);
    case 'n':
      return scanLiteral("null", {}, value);
    case '+':
      return addError(Code::MalformedNumber, u"Leading + disallowed in number"_s);
    case '\0':
      return addError(Code::EndOfInput, u"Unexpected end of string"_s);
    default:
      return addError(Code::Syntax, u"Unrecognised leading character"_s);
  }
}

bool JsonParser::scanLiteral(const char* word, Value meaning, Value& value) {
  // The comparison stops at the NUL, so a word cut short is not read past the end. What follows
  // the word is left to the caller: in truex the x becomes trailing garbage.
  if (qstrncmp(c_, word, qstrlen(word)) != 0) {
    return addError(Code::Syntax, stringWithFormat(u"Expected '%@'"_s, word));
  }
  c_ += qstrlen(word);
  value = std::move(meaning);
  return true;
}

// Starts after the opening bracket. Each turn reads one value and the comma after it, if any, so
// [1 2] gives two elements while [1,] is refused.
bool JsonParser::scanRestOfArray(Value& value) {
  // Only the closing bracket lowers the depth again. A failure ends the whole call, and the next
  // reset clears the count.
  if (!enterContainer()) {
    return false;
  }
  platform::Array array;
  while (*c_ != '\0') {
    skipWhitespace();
    if (take(']')) {
      leaveContainer();
      value = std::move(array);
      return true;
    }
    if (!scanValue(array.emplace_back())) {
      // Each array around the fault adds an error, so [[x]] leaves three: one for the x and one
      // for each array.
      return addError(Code::Syntax, u"Expected value while parsing array"_s);
    }
    if (findsTrailingComma(']')) {
      return addError(Code::TrailingComma, u"Trailing comma disallowed in array"_s);
    }
  }
  return addError(Code::EndOfInput, u"End of input while parsing array"_s);
}

bool JsonParser::scanRestOfDictionary(Value& value) {
  if (!enterContainer()) {
    return false;
  }
  platform::Dictionary dictionary;
  while (*c_ != '\0') {
    skipWhitespace();
    if (take('}')) {
      leaveContainer();
      value = std::move(dictionary);
      return true;
    }
    if (!scanMember(dictionary)) {
      // scanMember has already said what was wrong.
      return false;
    }
    if (findsTrailingComma('}')) {
      return addError(Code::TrailingComma, u"Trailing comma disallowed in object"_s);
    }
  }
  return addError(Code::EndOfInput, u"End of input while parsing object"_s);
}

bool JsonParser::scanMember(platform::Dictionary& dictionary) {
  QString key;
  if (!take('"') || !scanRestOfString(key)) {
    return addError(Code::Syntax, u"Object key string expected"_s);
  }
  skipWhitespace();
  if (!take(':')) {
    return addError(Code::Syntax, u"Expected ':' separating key and value"_s);
  }
  // The value is scanned straight into its entry, so a repeated key overwrites it: {"a":1,"a":2}
  // leaves 2.
  if (!scanValue(dictionary[key])) {
    return addError(Code::Syntax, stringWithFormat(u"Object value expected for key: %@"_s, key));
  }
  return true;
}

// Starts after the opening quote and works in runs: plain bytes are decoded together, then the
// byte that ended the run decides what comes next. The text a\nb is a run, an escape and another
// run.
bool JsonParser::scanRestOfString(QString& text) {
  while (true) {
    const char* run = c_;
    while (!endsStringRun(*c_)) {
      ++c_;
    }
    // Each run has a fresh decoder, which would drop a byte order mark at its start without this
    // flag.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // With the byte that ended the run, which makes the decoder notice a character cut short.
    text += QString(decoder(QByteArrayView(run, c_ + 1))).chopped(1);
    if (decoder.hasError()) {
      // Only a byte of 0x80 or more can fail to decode, so the search finds one before it reaches
      // c_.
      return refuseControlCharacter(*std::find_if(run, c_, [](char byte) { return byte & 0x80; }));
    }
    if (take('"')) {
      return true;
    }
    if (*c_ == '\0') {
      return addError(Code::EndOfInput, u"Unexpected EOF while parsing string"_s);
    }
    if (!take('\\')) {
      // What is left is a raw control byte, such as a line feed between the quotes.
      return refuseControlCharacter(*c_);
    }
    if (!scanEscape(text)) {
      return false;
    }
  }
}

bool JsonParser::refuseControlCharacter(unsigned char byte) {
  return addError(Code::ControlCharacter, stringWithFormat(u"Unescaped control character '0x%x'"_s, byte));
}

bool JsonParser::scanEscape(QString& text) {
  constexpr std::string_view kLetters = "\"\\/bfnrt";
  // Runs in step with kLetters: n is at index 5 there, and the line feed is at index 5 here.
  constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
  if (take('u')) {
    return scanUnicodeChar(text) || addError(Code::Unicode, u"Broken unicode character"_s);
  }
  const size_t index = kLetters.find(*c_);
  // The view leaves out its own NUL, so a text that ends after the backslash is refused here and
  // c_ stays inside it.
  if (index == std::string_view::npos) {
    return addError(Code::Escape, stringWithFormat(u"Illegal escape sequence '0x%x'"_s, static_cast<uchar>(*c_)));
  }
  text += QLatin1Char(kMeanings[index]);
  ++c_;
  return true;
}

bool JsonParser::scanUnicodeChar(QString& text) {
  char16_t first = 0;
  if (!scanHexQuad(first)) {
    return addError(Code::Unicode, u"Missing hex quad"_s);
  }
  if (QChar::isLowSurrogate(first)) {
    return addError(Code::Unicode, u"Invalid high character in surrogate pair"_s);
  }
  text += first;
  if (!QChar::isHighSurrogate(first)) {
    return true;
  }
  char16_t second = 0;
  if (!take('\\') || !take('u') || !scanHexQuad(second)) {
    return addError(Code::Unicode, u"Missing low character in surrogate pair"_s);
  }
  if (!QChar::isLowSurrogate(second)) {
    return addError(Code::Unicode, u"Invalid low surrogate char"_s);
  }
  text += second;
  return true;
}

bool JsonParser::scanHexQuad(char16_t& unit) {
  // Stops at the NUL, so a quad cut short by the end of the text is not read past it.
  const char* end = c_ + qstrnlen(c_, 4);
  quint16 number = 0;
  // For an unsigned number from_chars takes no sign and no 0x, so four characters used means four
  // hex digits.
  if (std::from_chars(c_, end, number, 16).ptr - c_ != 4) {
    return addError(Code::Unicode, u"Missing hex digit in quad"_s);
  }
  unit = number;
  c_ = end;
  return true;
}

// Checks the grammar before converting, because from_chars is laxer and would take 01 or 1. as
// well.
bool JsonParser::scanNumber(Value& value) {
  const char* start = c_;
  take('-');
  if (take('0')) {
    if (isDigit(*c_)) {
      return addError(Code::MalformedNumber, u"Leading 0 disallowed in number"_s);
    }
  } else if (!takeDigits()) {
    return addError(Code::MalformedNumber, u"No digits after initial minus"_s);
  }
  if (take('.') && !takeDigits()) {
    return addError(Code::MalformedNumber, u"No digits after decimal point"_s);
  }
  if (take('e') || take('E')) {
    // One sign at most: in 1e-+5 the plus is left where digits have to come.
    if (!take('-')) {
      take('+');
    }
    if (!takeDigits()) {
      return addError(Code::MalformedNumber, u"No digits after exponent"_s);
    }
  }
  std::optional<Value> number = numberFromText({start, c_});
  if (!number) {
    return addError(Code::MalformedNumber, u"Failed creating decimal instance"_s);
  }
  value = std::move(*number);
  return true;
}

// A comma that is taken stays taken, so the caller's loop goes on at the next item. After [1, the
// NUL is not the closing byte, and the loop ends with its own end-of-input error.
bool JsonParser::findsTrailingComma(char closing) {
  skipWhitespace();
  if (!take(',')) {
    return false;
  }
  skipWhitespace();
  return *c_ == closing;
}

// No caller asks for a NUL, so c_ cannot step over the end of the text.
bool JsonParser::take(char expected) {
  if (*c_ != expected) {
    return false;
  }
  ++c_;
  return true;
}

bool JsonParser::takeDigits() {
  const char* start = c_;
  while (isDigit(*c_)) {
    ++c_;
  }
  return c_ != start;
}

void JsonParser::skipWhitespace() {
  // The range from tab to carriage return also takes in vertical tab and form feed, which standard
  // JSON does not count as whitespace.
  while (*c_ == ' ' || (*c_ >= '\t' && *c_ <= '\r')) {
    ++c_;
  }
}

}  // namespace velora::net

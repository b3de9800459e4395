/*
 * Walks a value depth first and appends its text to one buffer. appendValue chooses the form by
 * kind, and the container methods call it back for what they hold. A failure leaves the buffer
 * half written, and stringWithFragment then drops it. The nesting count serves both the depth
 * limit and the indent.
 */
#include "net/json/json_writer.h"

#include "platform/text.h"

namespace velora::net {

using platform::stringWithFormat;
using platform::Value;
using Code = JsonError::Code;

namespace {

void appendString(const QString& text, QByteArray& json) {
  constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
  constexpr std::string_view kLetters = "\"\\bfnrt";
  json += '"';
  for (const char byte : text.toUtf8()) {
    // The two lists run in step: the line feed at index 4 gives the letter n. Bytes of 0x80 and
    // above match neither branch and go out as UTF-8.
    if (const size_t index = kEscaped.find(byte); index != std::string_view::npos) {
      json.append('\\').append(kLetters[index]);
    } else if (static_cast<unsigned char>(byte) < 0x20) {
      json += "\\u00" + QByteArray(1, byte).toHex();
    } else {
      json += byte;
    }
  }
  json += '"';
}

}  // namespace

std::optional<QByteArray> JsonWriter::stringWithObject(const Value& value) {
  if (value.isDictionary() || value.isArray()) {
    return stringWithFragment(value);
  }
  // This path does not reach stringWithFragment, so it has to clear the errors of the last call
  // itself.
  reset();
  addError(Code::Fragment, u"Not valid type for JSON"_s);
  return std::nullopt;
}

std::optional<QByteArray> JsonWriter::stringWithFragment(const Value& value) {
  reset();
  QByteArray json;
  if (!appendValue(value, json)) {
    return std::nullopt;
  }
  return json;
}

bool JsonWriter::appendValue(const Value& value, QByteArray& json) {
  switch (value.kind()) {
    case Value::Kind::Dictionary:
      return appendDictionary(value.toDictionary(), json);
    case Value::Kind::Array:
      return appendArray(value.toArray(), json);
    case Value::Kind::Text:
      appendString(value.toText(), json);
      return true;
    case Value::Kind::Boolean:
      json += value.toBool() ? "true" : "false";
      return true;
    case Value::Kind::Null:
      json += "null";
      return true;
    case Value::Kind::Data:
      return refuse("Data");
    case Value::Kind::Date:
      return refuse("Date");
    default:
      // Numbers end up here. The text is appended before the check, but a refusal fails the whole
      // call and the buffer is dropped.
      json += value.toText().toLatin1();
      return std::isfinite(value.toDouble()) || refuse("a number that is not finite");
  }
}

bool JsonWriter::appendDictionary(const platform::Dictionary& dictionary, QByteArray& json) {
  if (!enterContainer()) {
    return false;
  }
  json += '{';
  const char* separator = "";
  for (const auto& [key, value] : dictionary) {
    // The exchange hands out the empty text once and a comma from then on, so three members get
    // two commas.
    json += std::exchange(separator, ",") + indent();
    appendString(key, json);
    json += humanReadable_ ? " : " : ":";
    if (!appendValue(value, json)) {
      // Each dictionary adds its key, so the trace spells the path from the inside out; arrays add
      // nothing.
      return addError(Code::Unsupported, stringWithFormat(u"Unsupported value for key %@ in object"_s, key));
    }
  }
  // Leaving before the closing brace sets it one level further out than the members.
  leaveContainer();
  json += dictionary.empty() ? "}" : indent() + '}';
  return true;
}

bool JsonWriter::appendArray(const platform::Array& array, QByteArray& json) {
  if (!enterContainer()) {
    return false;
  }
  json += '[';
  const char* separator = "";
  for (const Value& value : array) {
    json += std::exchange(separator, ",") + indent();
    if (!appendValue(value, json)) {
      return false;
    }
  }
  leaveContainer();
  json += array.empty() ? "]" : indent() + ']';
  return true;
}

bool JsonWriter::refuse(const char* kind) {
  return addError(Code::Unsupported, stringWithFormat(u"JSON serialisation not supported for %@"_s, kind));
}

QByteArray JsonWriter::indent() const {
  return humanReadable_ ? '\n' + QByteArray("  ").repeated(depth()) : QByteArray();
}

}  // namespace velora::net

#include "net/json/json_codec.h"

namespace velora::net {

std::optional<platform::Value> JsonCodec::objectWithString(const QByteArray& text, bool allowScalar) {
  auto value = allowScalar ? jsonParser_.fragmentWithString(text) : jsonParser_.objectWithString(text);
  if (!value) {
    errorTrace_ = jsonParser_.errorTrace();
  }
  return value;
}

std::optional<QByteArray> JsonCodec::stringWithObject(const platform::Value& value, bool allowScalar) {
  auto text = allowScalar ? jsonWriter_.stringWithFragment(value) : jsonWriter_.stringWithObject(value);
  if (!text) {
    errorTrace_ = jsonWriter_.errorTrace();
  }
  return text;
}

void JsonCodec::setMaxDepth(unsigned maxDepth) {
  jsonParser_.setMaxDepth(maxDepth);
  jsonWriter_.setMaxDepth(maxDepth);
}

}  // namespace velora::net

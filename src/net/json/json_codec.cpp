/*
 * Hands each call to the parser or the writer it owns and, on failure, copies that part's errors
 * into a trace of its own. The parts reset theirs on each call, but this copy outlives a later
 * success.
 */
#include "net/json/json_codec.h"

namespace velora::net {

std::optional<platform::Value> JsonCodec::objectWithString(const QByteArray& text, bool allowScalar, JsonError* error) {
  auto value = allowScalar ? jsonParser_.fragmentWithString(text) : jsonParser_.objectWithString(text);
  if (!value) {
    takeTrace(jsonParser_, error);
  }
  return value;
}

std::optional<QByteArray> JsonCodec::stringWithObject(const platform::Value& value, bool allowScalar,
                                                      JsonError* error) {
  auto text = allowScalar ? jsonWriter_.stringWithFragment(value) : jsonWriter_.stringWithObject(value);
  if (!text) {
    takeTrace(jsonWriter_, error);
  }
  return text;
}

void JsonCodec::takeTrace(const JsonBase& part, JsonError* error) {
  errorTrace_ = part.errorTrace();
  if (error && !errorTrace_.empty()) {
    *error = errorTrace_.back();
  }
}

// Both parts need the same limit, since maxDepth answers with the parser's alone.
void JsonCodec::setMaxDepth(unsigned maxDepth) {
  jsonParser_.setMaxDepth(maxDepth);
  jsonWriter_.setMaxDepth(maxDepth);
}

}  // namespace velora::net

#pragma once

#include "net/json/json_parser.h"
#include "net/json/json_writer.h"

namespace velora::net {

/// A parser and a writer behind one face. The last entry of `errorTrace` says why a call answered none.
class JsonCodec {
public:
  std::optional<platform::Value> objectWithString(const QByteArray& text, bool allowScalar = false);
  std::optional<platform::Value> fragmentWithString(const QByteArray& text) { return objectWithString(text, true); }
  std::optional<QByteArray> stringWithObject(const platform::Value& value, bool allowScalar = false);
  std::optional<QByteArray> stringWithFragment(const platform::Value& value) { return stringWithObject(value, true); }

  /// Of the last call that failed.
  const std::vector<JsonError>& errorTrace() const { return errorTrace_; }

  unsigned maxDepth() const { return jsonParser_.maxDepth(); }
  void setMaxDepth(unsigned maxDepth);
  bool humanReadable() const { return jsonWriter_.humanReadable(); }
  void setHumanReadable(bool indents) { jsonWriter_.setHumanReadable(indents); }

private:
  JsonParser jsonParser_;
  JsonWriter jsonWriter_;
  std::vector<JsonError> errorTrace_;
};

}  // namespace velora::net

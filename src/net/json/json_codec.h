#pragma once

#include "net/json/json_parser.h"
#include "net/json/json_writer.h"

namespace velora::net {

/// A parser and a writer behind one face. The last entry of `errorTrace` says why a call answered none.
class JsonCodec {
public:
  // On failure each gives `error`, when there is one, the outermost error of the trace.
  std::optional<platform::Value> objectWithString(const QByteArray& text, bool allowScalar = false,
                                                  JsonError* error = nullptr);
  std::optional<platform::Value> objectWithString(const QByteArray& text, JsonError* error) {
    return objectWithString(text, false, error);
  }
  std::optional<platform::Value> fragmentWithString(const QByteArray& text, JsonError* error = nullptr) {
    return objectWithString(text, true, error);
  }
  std::optional<QByteArray> stringWithObject(const platform::Value& value, bool allowScalar = false,
                                             JsonError* error = nullptr);
  std::optional<QByteArray> stringWithObject(const platform::Value& value, JsonError* error) {
    return stringWithObject(value, false, error);
  }
  std::optional<QByteArray> stringWithFragment(const platform::Value& value, JsonError* error = nullptr) {
    return stringWithObject(value, true, error);
  }

  /// Of the last call that failed.
  const std::vector<JsonError>& errorTrace() const { return errorTrace_; }

  unsigned maxDepth() const { return jsonParser_.maxDepth(); }
  void setMaxDepth(unsigned maxDepth);
  bool humanReadable() const { return jsonWriter_.humanReadable(); }
  void setHumanReadable(bool indents) { jsonWriter_.setHumanReadable(indents); }
  bool sortKeys() const { return jsonWriter_.sortKeys(); }
  void setSortKeys(bool sorts) { jsonWriter_.setSortKeys(sorts); }

private:
  void takeTrace(const JsonBase& part, JsonError* error);

  JsonParser jsonParser_;
  JsonWriter jsonWriter_;
  std::vector<JsonError> errorTrace_;
};

}  // namespace velora::net

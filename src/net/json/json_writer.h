#pragma once

#include "net/json/json_base.h"
#include "platform/value.h"

namespace velora::net {

/// Writes UTF-8 JSON. Keys come out sorted, which is a dictionary's own order. Dates, data and numbers that are not
/// finite cannot be written.
class JsonWriter : public JsonBase {
public:
  /// Takes a dictionary or an array.
  std::optional<QByteArray> stringWithObject(const platform::Value& value);
  /// Takes a value of any kind.
  std::optional<QByteArray> stringWithFragment(const platform::Value& value);

  bool humanReadable() const { return humanReadable_; }
  void setHumanReadable(bool indents) { humanReadable_ = indents; }
  /// A dictionary keeps its keys in ordinal order, so they come out sorted whether or not this is set.
  bool sortKeys() const { return sortKeys_; }
  void setSortKeys(bool sorts) { sortKeys_ = sorts; }

private:
  bool appendValue(const platform::Value& value, QByteArray& json);
  bool appendDictionary(const platform::Dictionary& dictionary, QByteArray& json);
  bool appendArray(const platform::Array& array, QByteArray& json);
  bool refuse(const char* kind);
  QByteArray indent() const;

  bool humanReadable_ = false;
  bool sortKeys_ = false;
};

}  // namespace velora::net

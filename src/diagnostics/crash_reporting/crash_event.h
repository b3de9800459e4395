#pragma once

#include <stdexcept>

#include "platform/value.h"

namespace velora::crash_reporting {

class CrashClientRuntimeException : public std::invalid_argument {
public:
  CrashClientRuntimeException(const char* reason, platform::Dictionary userInfo)
      : invalid_argument(reason), userInfo(std::move(userInfo)) {}

  platform::Dictionary userInfo;
};

/// A named record with attributes, for the host's own use. Keys that start with "_" are internal.
class CrashEvent {
public:
  /// Stamped with the time and the shared client's default attributes.
  explicit CrashEvent(const QString& name);
  explicit CrashEvent(platform::Dictionary attributes) : attributes_(std::move(attributes)) {}

  void addAttributes(const platform::Dictionary& attributes);
  /// A null value removes the key. Throws `CrashClientRuntimeException` for an internal key.
  void addAttribute(const platform::Value& value, const QString& key);
  void addAttributeForInternalKey(const platform::Value& value, const QString& key) { set(u'_' + key, value); }
  void addAttachmentAtPath(const QString& path, const QString& key) { addAttribute(path, key); }

  platform::Value attributeForKey(const QString& key) const { return valueForKey(attributes_, key); }
  platform::Value attributeForInternalKey(const QString& key) const { return attributeForKey(u'_' + key); }
  const platform::Dictionary& attributes() const { return attributes_; }
  std::optional<platform::Date> date() const { return date_; }
  QString description() const;

private:
  void set(const QString& key, const platform::Value& value);

  platform::Dictionary attributes_;
  std::optional<platform::Date> date_;
};

}  // namespace velora::crash_reporting

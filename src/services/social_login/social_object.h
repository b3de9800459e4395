#pragma once

#include <optional>
#include <stdexcept>

#include <QStringList>

#include "platform/value.h"

namespace velora::social_login {

/// Thrown by a getter without a default. `what` is "No Value" or "Invalid Value".
struct SocialObjectError : std::runtime_error {
  SocialObjectError(const char* getter, const char* reason) : std::runtime_error(reason), name(getter) {}

  std::string name;
};

/// The parameters of a call to the login service, or the data of its reply. A copy is a deep one.
class SocialObject {
public:
  SocialObject() = default;
  explicit SocialObject(platform::Dictionary entries) : entries_(std::move(entries)) {}

  /// None unless the text is a JSON dictionary.
  static std::optional<SocialObject> objectWithJSONString(const QString& text);
  /// The address's fragment, and over that its query. None for a text that is no address or cannot be decoded.
  static std::optional<SocialObject> objectWithURL(const QString& url);

  void put(const QString& key, platform::Value value) { entries_[key] = std::move(value); }
  void put(const QString& key, const SocialObject& object) { entries_[key] = object.entries_; }
  void remove(const QString& key) { entries_.erase(key); }
  void clear() { entries_.clear(); }
  bool contains(const QString& key) const { return entries_.contains(key); }
  size_t count() const { return entries_.size(); }
  /// In ordinal order.
  QStringList getKeys() const;

  /// An object or an array gives its JSON, and a null the empty text.
  std::optional<QString> getString(const QString& key) const;
  QString getString(const QString& key, const QString& fallback) const { return getString(key).value_or(fallback); }

  // Each converts a number or a text. For anything else it answers the fallback or, without one, throws.
  int getInt(const QString& key, std::optional<int> fallback = {}) const;
  qint64 getLong(const QString& key, std::optional<qint64> fallback = {}) const;
  /// Of all texts only "true" is true, in whatever case.
  bool getBool(const QString& key, std::optional<bool> fallback = {}) const;
  double getDouble(const QString& key, std::optional<double> fallback = {}) const;
  SocialObject getObject(const QString& key) const;
  const platform::Array& getArray(const QString& key) const;

  /// As JSON.
  QString stringValue() const;
  const platform::Dictionary& toDictionary() const { return entries_; }
  /// The keys in order and as they are, the values percent-encoded.
  QString toQueryString() const;
  /// Adds the pairs of a query. False at an escape that cannot be decoded.
  bool parseQueryString(const QString& query);

private:
  const platform::Value* scalar(const QString& key, const char* getter, bool hasFallback) const;
  [[noreturn]] void refuse(const QString& key, const char* getter) const;

  platform::Dictionary entries_;
};

}  // namespace velora::social_login

/*
 * Builds parameter objects from JSON text or a URL, reads typed values out of them, and writes
 * them back as JSON or a query. Text that cannot be read gives `nullopt`, not an exception. The
 * getters for numbers and flags share `scalar`, which lets them fall back or throws through
 * `refuse`; those for objects and arrays have no fallback and throw.
 */
#include "services/social_login/social_object.h"

#include <QRegularExpression>
#include <QUrl>

#include "net/json/json.h"
#include "net/oauth/oauth_encoding.h"
#include "platform/text.h"

namespace velora::social_login {

using platform::Value;
using platform::valueForKey;

namespace {

// A plus becomes a space before the escapes are read, so "a+b%2Bc" gives "a b+c". Refuses an
// incomplete escape, as in "50%", and bytes that are not UTF-8, such as "%FF".
std::optional<QString> decoded(QString text) {
  static const QRegularExpression brokenEscape(u"%(?![0-9A-Fa-f]{2})"_s);
  const QByteArray bytes = QByteArray::fromPercentEncoding(text.replace(u'+', u' ').toUtf8());
  if (text.contains(brokenEscape) || !bytes.isValidUtf8()) {
    return std::nullopt;
  }
  return QString::fromUtf8(bytes);
}

}  // namespace

std::optional<SocialObject> SocialObject::objectWithJSONString(const QString& text) {
  const Value value = net::jsonValue(text.toUtf8());
  return value.isDictionary() ? std::optional(SocialObject(value.toDictionary())) : std::nullopt;
}

std::optional<SocialObject> SocialObject::objectWithURL(const QString& url) {
  if (!QUrl(url, QUrl::StrictMode).isValid()) {
    return std::nullopt;
  }
  // From the text itself: `QUrl` would turn an escape such as "%41" in a key into the letter.
  const qsizetype hash = url.indexOf(u'#');
  const QStringView beforeFragment = QStringView(url).first(hash < 0 ? url.size() : hash);
  // Looked for ahead of the fragment, since in "x#a=1?b" the question mark belongs to the
  // fragment.
  const qsizetype question = beforeFragment.indexOf(u'?');
  SocialObject object;
  // The fragment is read first, then the query; one bad value in either makes the whole URL
  // unreadable.
  const bool isSound = (hash < 0 || object.parseQueryString(url.mid(hash + 1))) &&
                       (question < 0 || object.parseQueryString(beforeFragment.sliced(question + 1).toString()));
  return isSound ? std::optional(object) : std::nullopt;
}

QStringList SocialObject::getKeys() const {
  QStringList keys;
  for (const auto& [key, value] : entries_) {
    keys << key;
  }
  return keys;
}

std::optional<QString> SocialObject::getString(const QString& key) const {
  if (!contains(key)) {
    return std::nullopt;
  }
  const Value& value = entries_.at(key);
  // Objects and arrays come out as JSON text, which lets `toQueryString` write nested values.
  return value.isDictionary() || value.isArray() ? QString::fromUtf8(net::jsonRepresentation(value)) : value.toText();
}

void SocialObject::refuse(const QString& key, const char* getter) const {
  throw SocialObjectError(getter, contains(key) ? "Invalid Value" : "No Value");
}

// Null tells the caller to use its fallback: without one, `refuse` has thrown. A value of another
// kind, such as an array, is handled like a missing one, but for the message.
const Value* SocialObject::scalar(const QString& key, const char* getter, bool hasFallback) const {
  if (const Value& value = valueForKey(entries_, key); value.isNumber() || value.isText()) {
    return &value;
  }
  if (!hasFallback) {
    refuse(key, getter);
  }
  return nullptr;
}

int SocialObject::getInt(const QString& key, std::optional<int> fallback) const {
  const Value* value = scalar(key, "getInt", fallback.has_value());
  return value ? value->toInt() : fallback.value_or(0);
}

qint64 SocialObject::getLong(const QString& key, std::optional<qint64> fallback) const {
  const Value* value = scalar(key, "getLong", fallback.has_value());
  return value ? value->toInt64() : fallback.value_or(0);
}

bool SocialObject::getBool(const QString& key, std::optional<bool> fallback) const {
  const Value* value = scalar(key, "getBool", fallback.has_value());
  if (!value) {
    return fallback.value_or(false);
  }
  // Text is true for "true" in whatever case; "1" or "yes" as text is false.
  return value->isText() ? value->toText().compare(u"true", Qt::CaseInsensitive) == 0 : value->toBool();
}

double SocialObject::getDouble(const QString& key, std::optional<double> fallback) const {
  const Value* value = scalar(key, "getDouble", fallback.has_value());
  return value ? value->toDouble() : fallback.value_or(0);
}

SocialObject SocialObject::getObject(const QString& key) const {
  if (!valueForKey(entries_, key).isDictionary()) {
    refuse(key, "getObject");
  }
  return SocialObject(entries_.at(key).toDictionary());
}

// Gives a reference, not a copy, so the result must not be used after this object is gone.
const platform::Array& SocialObject::getArray(const QString& key) const {
  if (!valueForKey(entries_, key).isArray()) {
    refuse(key, "getArray");
  }
  return entries_.at(key).toArray();
}

QString SocialObject::stringValue() const {
  return QString::fromUtf8(net::jsonRepresentation(entries_));
}

QString SocialObject::toQueryString() const {
  QStringList pairs;
  for (const auto& [key, value] : entries_) {
    pairs << key + u'=' + net::URLEncodedString(getString(key, {}));
  }
  return pairs.join(u'&');
}

bool SocialObject::parseQueryString(const QString& query) {
  for (const QString& piece : query.split(u'&')) {
    // A piece without an equals sign gives an empty value: "a&b=2" puts "a" with "" and "b" with
    // "2". Keys are kept undecoded, just as `toQueryString` writes them unencoded.
    const std::optional<QString> value = decoded(piece.section(u'=', 1, 1));
    if (!value) {
      return false;
    }
    put(piece.section(u'=', 0, 0), *value);
  }
  return true;
}

}  // namespace velora::social_login

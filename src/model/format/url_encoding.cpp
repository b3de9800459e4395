/*
 * Escapes and decodes text for addresses, queries and form bodies. One encoder goes through the
 * UTF-8 bytes, and the other encoding functions only choose which further characters it escapes.
 * The decoder returns nothing when any escape is malformed, so its callers must decide what to do
 * then: one keeps the original text, the other drops the pair.
 */
#include "model/format/url_encoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/text.h"

namespace velora::model {
namespace {

// These two sets may stand in an address; the second has a meaning there.
constexpr QByteArrayView kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
// "%", "#" and the square brackets are in neither set, so they are escaped unless the caller
// spares them.
constexpr QByteArrayView kReserved = "!*'();:@&=+$,/?";

QString escapedForQuery(const QString& text) {
  // "&" and ";" separate pairs and "=" separates key from value; a plain "+" is widely read as a
  // space. Left unescaped inside a key or value, they would change the query's meaning.
  return encodePercentEscapesPerRFC2396(text, {}, "+=;&");
}

}  // namespace

QString URLEncodeString(const QString& text) {
  // Escaping the reserved set too leaves only unreserved characters as they are: "a/b?c" becomes
  // "a%2Fb%3Fc".
  return encodePercentEscapesPerRFC2396(text, {}, kReserved);
}

QString escapedString(const QString& text) {
  return URLEncodeString(text);
}

QString encodePercentEscapesPerRFC2396(const QString& text) {
  return encodePercentEscapesPerRFC2396(text, {}, {});
}

QString encodePercentEscapesPerRFC2396(const QString& text, QByteArrayView butNot, QByteArrayView butAlso) {
  // A lone surrogate has no form in UTF-8, so such a text gives the empty text.
  if (!text.isValidUtf16()) {
    return {};
  }
  // Qt's own encoder cannot be told to spare "%".
  QByteArray escaped;
  for (const char byte : text.toUtf8()) {
    const bool isLegal = kUnreserved.contains(byte) || kReserved.contains(byte) || butNot.contains(byte);
    // `butAlso` outranks `butNot`: a character in both is escaped.
    if (isLegal && !butAlso.contains(byte)) {
      escaped += byte;
    } else {
      // A character of several bytes gets one escape for each: "é" becomes "%C3%A9".
      escaped += '%' + QByteArray(1, byte).toHex().toUpper();
    }
  }
  return QString::fromLatin1(escaped);
}

QString encodePercentEscapesStrictlyPerRFC2396(const QString& text) {
  // Decoding first keeps existing escapes from being escaped again: "a%20b" stays so and does not
  // become "a%2520b".
  const std::optional<QString> decoded = decodeAllPercentEscapes(text);
  return decoded ? encodePercentEscapesPerRFC2396(*decoded) : text;
}

std::optional<QString> decodeAllPercentEscapes(const QString& text, QStringConverter::Encoding encoding) {
  // A run of escapes is decoded as one, since a character may take several. A lone "%" matches without the group.
  static const QRegularExpression kEscapes(u"((?:%[0-9A-Fa-f]{2})++)|%"_s);
  if (!text.isValidUtf16()) {
    return std::nullopt;
  }
  QString decoded;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& escapes : kEscapes.globalMatch(text)) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // `decode` does its work only on conversion to QString, so the result needs this explicit type
    // before `hasError` is asked.
    const QString characters = decoder.decode(QByteArray::fromPercentEncoding(escapes.captured(1).toLatin1()));
    if (!escapes.hasCaptured(1) || decoder.hasError()) {
      return std::nullopt;
    }
    // Takes the plain text since the last run along: in "a%C3%A9b" this adds "a" and "é", and the
    // "b" is added after the loop.
    decoded += text.sliced(done, escapes.capturedStart() - done) + characters;
    done = escapes.capturedEnd();
  }
  return decoded + text.sliced(done);
}

QString stringWithQueryDictionary(const QueryDictionary& query) {
  QStringList pairs;
  for (const auto& [key, value] : query) {
    pairs += escapedForQuery(key) + u'=' + escapedForQuery(value);
  }
  return pairs.join(u'&');
}

QueryDictionary queryDictionaryUsingEncoding(const QString& query, QStringConverter::Encoding encoding) {
  QueryDictionary entries;
  for (const QString& pair : QString(query).replace(u';', u'&').split(u'&')) {
    const QStringList halves = pair.split(u'=');
    // Exactly one "=" is required, so "a" and "a=1=2" are both skipped.
    if (halves.size() != 2) {
      continue;
    }
    const std::optional<QString> key = decodeAllPercentEscapes(halves[0], encoding);
    const std::optional<QString> value = decodeAllPercentEscapes(halves[1], encoding);
    if (key && value) {
      // When a key is repeated, the last readable pair wins.
      entries[*key] = *value;
    }
  }
  return entries;
}

QString toPostDataString(const platform::Dictionary& fields) {
  QStringList pairs;
  for (const auto& [key, value] : fields) {
    // Values that are not text are left out, so a number must be turned into text beforehand to be
    // sent.
    if (value.isText()) {
      pairs += key + u'=' + URLEncodeString(value.toText());
    }
  }
  return pairs.join(u'&');
}

QByteArray toPostData(const platform::Dictionary& fields) {
  return toPostDataString(fields).toUtf8();
}

}  // namespace velora::model

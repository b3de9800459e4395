#pragma once

#include <map>
#include <optional>

#include <QString>
#include <QStringConverter>

#include "platform/value.h"

namespace velora::model {

// Percent escapes are written in UTF-8. A text that has no UTF-8 form, for half a character in it, gives the null text.

/// For one key or value of a query or a form: everything with a meaning in an address is escaped.
QString URLEncodeString(const QString& text);
QString escapedString(const QString& text);

/// For a whole address: escapes only what may not stand in one, "%" included.
QString encodePercentEscapesPerRFC2396(const QString& text);
/// The same, sparing the ASCII characters of `butNot` and escaping those of `butAlso` too.
QString encodePercentEscapesPerRFC2396(const QString& text, QByteArrayView butNot, QByteArrayView butAlso);
/// Does not escape the escapes that are there. Answers `text` itself when it cannot be done.
QString encodePercentEscapesStrictlyPerRFC2396(const QString& text);

/// None for a broken escape, or bytes that are not of the encoding.
std::optional<QString> decodeAllPercentEscapes(const QString& text,
                                               QStringConverter::Encoding encoding = QStringConverter::Utf8);

using QueryDictionary = std::map<QString, QString>;

QString stringWithQueryDictionary(const QueryDictionary& query);
/// Pairs are parted by "&" or ";". Malformed ones are skipped, and of equal keys the last holds.
QueryDictionary queryDictionaryUsingEncoding(const QString& query,
                                             QStringConverter::Encoding encoding = QStringConverter::Utf8);

/// The body of a form post. Keys are plain ASCII names, and values that are no texts are skipped.
QString toPostDataString(const platform::Dictionary& fields);
QByteArray toPostData(const platform::Dictionary& fields);

}  // namespace velora::model

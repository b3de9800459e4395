#pragma once

#include <optional>

#include <QStringList>

namespace velora::model {

/// One text for each UTF-16 unit.
QStringList stringsFromCharacters(const QString& text);

/// Unlike `QString::contains`, false for an empty `part`. To search a range, pass a slice.
bool containsString(QStringView text, QStringView part, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

/// What stands before, and after, the first `separator`; the whole text when there is none.
QString substringToString(const QString& text, const QString& separator);
QString substringAfterString(const QString& text, const QString& separator);

/// The length in bytes of UTF-8, which is how the services count.
qsizetype characterLength(const QString& text);
/// The longest beginning that takes at most `maxBytes` of UTF-8.
QString characterSubstringToIndex(const QString& text, qsizetype maxBytes);

/// None unless the whole text is a whole number.
std::optional<qint64> largeNumberFromServiceID(const QString& text);

}  // namespace velora::model

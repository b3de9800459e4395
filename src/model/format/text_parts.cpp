/*
 * Cuts text at a separator, measures and trims it in UTF-8 bytes, and reads whole numbers. The
 * cutting functions share one containment test, so an empty separator counts as missing and
 * returns the whole text.
 */
#include "model/format/text_parts.h"

#include "platform/localization.h"

namespace velora::model {
namespace {

bool continuesCharacter(char utf8Byte) {
  // Every byte of a character after its first has the form 10xxxxxx.
  return (utf8Byte & 0xC0) == 0x80;
}

}  // namespace

QStringList stringsFromCharacters(const QString& text) {
  return {text.begin(), text.end()};
}

bool containsString(QStringView text, QStringView part, Qt::CaseSensitivity sensitivity) {
  return !part.isEmpty() && text.contains(part, sensitivity);
}

QString substringToString(const QString& text, const QString& separator) {
  return containsString(text, separator) ? text.first(text.indexOf(separator)) : text;
}

QString substringAfterString(const QString& text, const QString& separator) {
  return containsString(text, separator) ? text.sliced(text.indexOf(separator) + separator.size()) : text;
}

qsizetype characterLength(const QString& text) {
  return text.toUtf8().size();
}

QString characterSubstringToIndex(const QString& text, qsizetype maxBytes) {
  const QByteArray bytes = text.toUtf8();
  if (bytes.size() <= maxBytes) {
    return text;
  }
  // A negative limit counts as 0. `bytes[end]` is the first byte to be dropped; if it continues a
  // character, that character must go entirely. "aé" with a limit of 2 steps back from 2 to 1 and
  // gives "a".
  qsizetype end = std::max<qsizetype>(maxBytes, 0);
  while (end > 0 && continuesCharacter(bytes[end])) {
    --end;
  }
  return QString::fromUtf8(bytes.first(end));
}

std::optional<qint64> largeNumberFromServiceID(const QString& text) {
  bool isNumber = false;
  // Also fails for a number that does not fit into 64 bits.
  const qint64 number = platform::currentLocale().toLongLong(text, &isNumber);
  return isNumber ? std::optional(number) : std::nullopt;
}

}  // namespace velora::model

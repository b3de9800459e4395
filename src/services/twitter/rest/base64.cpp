/*
 * Converts between bytes and Base64 text in two pairs of functions, which differ in how they break
 * lines and treat an incomplete last group. Qt does the coding itself.
 */
#include "services/twitter/rest/base64.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::twitter {
namespace {

constexpr qsizetype kGroupLength = 4;
// Sixteen groups of three bytes make 64 characters, so no line before the last needs padding.
constexpr qsizetype kBytesPerLine = 48;

QByteArray sextetsOf(QString text) {
  static const QRegularExpression foreign(u"[^A-Za-z0-9+/]"_s);
  return text.remove(foreign).toLatin1();
}

}  // namespace

QString base64EncodingWithLineLength(const QByteArray& data, qsizetype lineLength) {
  const QString characters = QString::fromLatin1(data.toBase64());
  if (lineLength <= 0) {
    return characters;
  }
  // Rounds up to whole groups: a lineLength of 10 gives lines of 12.
  const qsizetype fullLine = (lineLength + kGroupLength - 1) / kGroupLength * kGroupLength;
  QString lines;
  for (qsizetype start = 0; start < characters.size(); start += fullLine) {
    lines += characters.mid(start, fullLine);
    // A last line that is exactly full gets a line feed too; a shorter one does not.
    if (start + fullLine <= characters.size()) {
      lines += u'\n';
    }
  }
  return lines;
}

QByteArray dataWithBase64EncodedString(const QString& text) {
  QByteArray sextets = sextetsOf(text.section(u'=', 0, 0));
  const qsizetype leftOver = sextets.size() % kGroupLength;
  if (!text.contains(u'=')) {
    sextets.chop(leftOver);
  } else if (leftOver == 1) {
    // Zero bits fill up the byte.
    sextets += 'A';
  }
  return QByteArray::fromBase64(sextets);
}

QString base64EncodedString(const QByteArray& data) {
  QStringList lines;
  for (qsizetype start = 0; start < data.size(); start += kBytesPerLine) {
    lines.append(QString::fromLatin1(data.mid(start, kBytesPerLine).toBase64()));
  }
  return lines.join(u"\r\n");
}

QByteArray dataFromBase64String(const QString& text) {
  return QByteArray::fromBase64(sextetsOf(text));
}

}  // namespace velora::twitter

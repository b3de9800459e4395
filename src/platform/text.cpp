/*
 * Expands printf-like placeholders by matching each with a pattern and converting its argument to
 * the type its letter calls for before printf sees it. Also shortens text at a grapheme boundary.
 */
#include "platform/text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "platform/localization.h"
#include "platform/value.h"

namespace velora::platform {
namespace {

enum Capture { Position = 1, Flags, Conversion };

QString formatOne(const FormatArgument& argument, const QString& flags, char conversion, bool localized) {
  const Value value = std::visit([](const auto& held) { return Value(held); }, argument.value);
  if (conversion == '@' || conversion == 's') {
    return value.toText();
  }
  const QByteArray start = '%' + flags.toLatin1();
  // Integers are always passed as 64 bits, so "ll" is added here; the pattern keeps any l or q of
  // the format out of the flags.
  if (conversion != 'f' && conversion != 'g' && conversion != 'e') {
    return QString::asprintf((start + "ll" + conversion).constData(), value.toInt64());
  }
  QString text = QString::asprintf((start + conversion).constData(), value.toDouble());
  return localized ? text.replace(u'.', currentLocale().decimalPoint()) : text;
}

}  // namespace

QString formatArguments(const QString& format, std::initializer_list<FormatArgument> arguments, bool localized) {
  // With "%2$05.1f" the position is 2, the flags are "05.1" and the conversion is f, so a second
  // argument of 3.14159 gives "003.1".
  static const QRegularExpression kPlaceholder(uR"(%(?:(\d+)\$)?([-+0]*\d*(?:\.\d+)?)[lq]{0,2}([diuxXfge@s%]))"_s);
  QString result;
  qsizetype copied = 0;
  size_t next = 0;
  for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(format)) {
    result += QStringView(format).sliced(copied, match.capturedStart() - copied);
    copied = match.capturedEnd();
    const char conversion = match.capturedView(Conversion).front().toLatin1();
    if (conversion == '%') {
      result += u'%';
      continue;
    }
    // Only placeholders without a position advance `next`; one that has no matching argument adds
    // nothing to the result.
    const size_t index = match.hasCaptured(Position) ? match.capturedView(Position).toUInt() - 1 : next++;
    if (index < arguments.size()) {
      result += formatOne(arguments.begin()[index], match.captured(Flags), conversion, localized);
    }
  }
  return result + format.mid(copied);
}

QString leftWholeCharacters(const QString& text, qsizetype maxLength) {
  if (text.size() <= maxLength) {
    return text;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  // In "a😀" a limit of 2 falls between the emoji's two units, so the cut moves back to 1 and
  // leaves "a".
  finder.setPosition(maxLength);
  if (!finder.isAtBoundary()) {
    finder.toPreviousBoundary();
  }
  return text.left(finder.position());
}

}  // namespace velora::platform

/*
 * Takes HTTP requests apart for the services. The target's first path segment names the service
 * and the rest is the path that the service sees, while form() reads multipart and URL-encoded
 * bodies into the same kind of map.
 */
#include "tools/standin/exchange.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace velora::standin {
namespace {

QString decodedPath(const QByteArray& target) {
  // The query is cut off before decoding, so an encoded question mark stays in the path.
  return QUrl::fromPercentEncoding(target.split('?').first());
}

QMap<QString, QByteArray> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
  static const QRegularExpression kName(uR"x([; ]name="([^"]*)")x"_s);
  const QByteArray delimiter = "\r\n--" + boundary;
  // The added line break lets the first delimiter, at the very start of the body, match like the
  // later ones.
  const QByteArray text = "\r\n" + body;
  QMap<QString, QByteArray> fields;
  qsizetype start = text.indexOf(delimiter);
  while (start >= 0) {
    const qsizetype end = text.indexOf(delimiter, start + 1);
    const qsizetype blankLine = text.indexOf("\r\n\r\n", start);
    // The closing delimiter has no other after it, so end is negative and the loop stops. A part
    // without a blank line before the next delimiter stops it too.
    if (end < 0 || blankLine < 0 || blankLine + 4 > end) {
      break;
    }
    // The pattern wants a semicolon or space before "name", so it does not match inside
    // "filename".
    const QString name = kName.match(QString::fromUtf8(text.sliced(start, blankLine - start))).captured(1);
    fields[name] = text.sliced(blankLine + 4, end - blankLine - 4);
    start = end;
  }
  return fields;
}

}  // namespace

Parameters parseUrlEncoded(const QByteArray& text) {
  Parameters parameters;
  for (QByteArray pair : text.split('&')) {
    if (pair.isEmpty()) {
      continue;
    }
    // Plus signs become spaces before decoding, so that an encoded plus, %2B, survives.
    pair.replace('+', ' ');
    // Only the first "=" separates: "a=b=c" gives a the value "b=c", and "flag" alone gets an
    // empty value.
    const qsizetype sign = pair.contains('=') ? pair.indexOf('=') : pair.size();
    parameters[QUrl::fromPercentEncoding(pair.left(sign))] = QUrl::fromPercentEncoding(pair.mid(sign + 1));
  }
  return parameters;
}

QString Request::service() const {
  return decodedPath(target).section(u'/', 1, 1);
}

QString Request::path() const {
  // For "/crash/reports?x=1" the service is "crash" and the path is "/reports".
  return u'/' + decodedPath(target).section(u'/', 2);
}

QByteArray Request::rawQuery() const {
  return target.contains('?') ? target.mid(target.indexOf('?') + 1) : QByteArray();
}

QMap<QString, QByteArray> Request::form() const {
  static const QRegularExpression kBoundary(uR"(boundary="?([^";]+))"_s);
  if (const auto match = kBoundary.match(QString::fromLatin1(header("Content-Type"))); match.hasMatch()) {
    return parseMultipart(body, match.captured(1).toLatin1());
  }
  QMap<QString, QByteArray> fields;
  for (const auto& [name, value] : parseUrlEncoded(body).asKeyValueRange()) {
    fields[name] = value.toUtf8();
  }
  return fields;
}

QString Request::parameter(const QString& name) const {
  const auto fields = form();
  // A form field wins over a query parameter of the same name, even when it is empty.
  return fields.contains(name) ? QString::fromUtf8(fields[name]) : query().value(name);
}

QByteArray Request::header(const QByteArray& name) const {
  // Names are compared without regard to case and the first match counts. An absent header looks
  // the same as an empty one.
  const auto found =
      std::ranges::find(headers, name.toLower(), [](const auto& entry) { return entry.first.toLower(); });
  return found == headers.end() ? QByteArray() : found->second;
}

}  // namespace velora::standin

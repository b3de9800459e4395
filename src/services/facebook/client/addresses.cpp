/*
 * Builds the addresses of Facebook's services and takes apart the ones that come back. Values are
 * percent-encoded when written and decoded when read.
 */
#include "services/facebook/client/addresses.h"

#include <QUrl>

#include "platform/log.h"
#include "platform/service_address.h"
#include "platform/text.h"

namespace velora::facebook {
namespace {

// Leaves "+" as it is; only percent escapes are decoded.
QString decoded(const QString& text) {
  return QUrl::fromPercentEncoding(text.toUtf8());
}

}  // namespace

QString graphBase() {
  return platform::serviceAddress(u"facebook-graph"_s) + u'/';
}

QString restBase() {
  return platform::serviceAddress(u"facebook-api"_s) + u"/method/"_s;
}

QString dialogBase() {
  return platform::serviceAddress(u"facebook"_s) + u"/dialog/"_s;
}

QString pathSegment(const QString& text) {
  // Dots alone would name another folder, even when escaped.
  if (text == u"." || text == u"..") {
    return u"_"_s;
  }
  // Slashes and question marks are escaped as well, so "a/b" becomes "a%2Fb" and stays one
  // segment.
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString profilePictureAddress(const QString& personId) {
  QUrl base(graphBase());
  base.setScheme(u"http"_s);
  return base.toString() + pathSegment(personId) + u"/picture?type=large"_s;
}

// Only values are encoded, so keys must already be fit for a query. They come out in the map's
// sorted order.
QString serializeURL(const QString& base, const Parameters& parameters, const QByteArray& httpMethod) {
  QStringList pairs;
  for (const auto& [key, value] : parameters) {
    if (const auto* text = std::get_if<QString>(&value)) {
      pairs.append(key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(*text)));
    } else if (httpMethod == "GET") {
      platform::logInfo(u"can not use GET to upload a file"_s);
    }
  }
  return base + (QUrl(base).hasQuery() ? u'&' : u'?') + pairs.join(u'&');
}

// Splits before decoding, so an escaped "&" stays inside its value. The first "=" ends the key:
// "a=b=c" gives "b=c" for "a". Of repeated keys the last wins.
std::map<QString, QString> parseURLParams(const QString& text) {
  std::map<QString, QString> values;
  for (const QString& piece : text.split(u'&')) {
    if (const qsizetype equals = piece.indexOf(u'='); equals >= 0) {
      values[piece.left(equals)] = decoded(piece.mid(equals + 1));
    }
  }
  return values;
}

std::optional<QString> getStringFromUrl(const QString& url, const QString& needle) {
  const qsizetype start = url.indexOf(needle);
  if (start < 0) {
    return std::nullopt;
  }
  return decoded(url.mid(start + needle.size()).section(u'&', 0, 0));
}

}  // namespace velora::facebook

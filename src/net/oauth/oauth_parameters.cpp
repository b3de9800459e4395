/*
 * Reads the name and value pairs of a request and writes them back, in the query for GET and
 * DELETE and in the body otherwise. The pairs are held decoded in between and are encoded just as
 * they are joined.
 */
#include "net/oauth/oauth_parameters.h"

#include "net/http/http_request.h"
#include "net/oauth/oauth_encoding.h"

namespace velora::net {
namespace {

QString looselyEncoded(const QString& text) {
  return QString::fromLatin1(text.toUtf8().toPercentEncoding("!$'()*,/:;?@"));
}

bool usesQuery(const HTTPRequest& request) {
  return request.requestMethod() == "GET" || request.requestMethod() == "DELETE";
}

}  // namespace

QString OAuthRequestParameter::URLEncodedName() const {
  return looselyEncoded(name);
}

QString OAuthRequestParameter::URLEncodedValue() const {
  return looselyEncoded(value);
}

OAuthParameters decodeParameters(const QString& text) {
  OAuthParameters parameters;
  for (QString piece : text.split(u'&', Qt::SkipEmptyParts)) {
    // This comes before the percent decoding, so that an escaped plus survives: "a+b%2Bc" becomes
    // "a b+c".
    piece.replace(u'+', u' ');
    // The value is all that follows the first "=", so "k=a=b" gives "k" and "a=b".
    parameters.append({URLDecodedString(piece.section(u'=', 0, 0)), URLDecodedString(piece.section(u'=', 1))});
  }
  return parameters;
}

OAuthParameters parametersOf(const HTTPRequest& request) {
  return decodeParameters(usesQuery(request) ? request.url().section(u'?', 1) : QString::fromUtf8(request.postBody()));
}

void setParametersOf(HTTPRequest& request, const OAuthParameters& parameters) {
  QStringList pairs;
  std::ranges::transform(parameters, std::back_inserter(pairs), &OAuthRequestParameter::URLEncodedNameValuePair);
  const QString joined = pairs.join(u'&');
  if (usesQuery(request)) {
    request.setUrl(URLStringWithoutQuery(request.url()) + u'?' + joined);
  } else {
    // Percent encoding has left just ASCII, so Latin-1 loses nothing.
    request.setPostBody(joined.toLatin1());
    request.addRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  }
}

}  // namespace velora::net

/*
 * Recomputes a request's OAuth signature from the request itself and compares it with the one in
 * the Authorization header. The header's items, the query and a form body are brought into one
 * encoding, sorted and joined with the method and address, and the result is hashed under both
 * secrets. Nothing is kept between calls; of the nonce and timestamp only their presence is
 * checked here.
 */
#include "tools/standin/oauth_check.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrl>

#include "platform/text.h"

namespace velora::standin {
namespace {

using EncodedPairs = std::vector<std::pair<QByteArray, QByteArray>>;

void addPairs(EncodedPairs& pairs, QByteArray form) {
  // Decoding first makes different spellings equal: "%7e" and "~" both end as "~".
  const auto recode = [](const QByteArray& text) { return QByteArray::fromPercentEncoding(text).toPercentEncoding(); };
  // Pluses become spaces before the decoding, so an encoded "%2B" remains a real plus.
  for (const QByteArray& piece : form.replace('+', ' ').split('&')) {
    // The split is at the first equals sign: "a=b=c" has the name "a" and the value "b=c", which
    // is stored as "b%3Dc".
    if (const qsizetype equals = piece.indexOf('='); equals >= 0) {
      pairs.emplace_back(recode(piece.left(equals)), recode(piece.mid(equals + 1)));
    } else if (!piece.isEmpty()) {
      pairs.emplace_back(recode(piece), QByteArray());
    }
  }
}

QByteArray baseString(const Request& request, const Parameters& protocol) {
  EncodedPairs pairs;
  for (const auto& [name, value] : protocol.asKeyValueRange()) {
    // A signature cannot cover itself, and the standard leaves out the realm too.
    if (name != u"realm" && name != u"oauth_signature") {
      pairs.emplace_back(QUrl::toPercentEncoding(name), QUrl::toPercentEncoding(value));
    }
  }
  addPairs(pairs, request.rawQuery());
  if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
    addPairs(pairs, request.body);
  }
  // The order is that of the encoded bytes, by name and then by value, so "a=2&a=1" is signed as
  // "a=1&a=2".
  std::sort(pairs.begin(), pairs.end());
  QByteArrayList joined;
  for (const auto& [name, value] : pairs) {
    joined.append(name + '=' + value);
  }
  // The query is cut off because its pairs are already in the list.
  const QByteArray address = "http://" + request.header("Host") + request.target.split('?').first();
  return request.method + '&' + address.toPercentEncoding() + '&' + joined.join('&').toPercentEncoding();
}

}  // namespace

Parameters oauthParameters(const Request& request) {
  static const QRegularExpression item(uR"re((\w+)="([^"]*)")re"_s);
  const QString header = QString::fromLatin1(request.header("Authorization"));
  Parameters parameters;
  if (header.startsWith(u"OAuth ")) {
    for (const QRegularExpressionMatch& match : item.globalMatch(header)) {
      parameters[match.captured(1)] = QUrl::fromPercentEncoding(match.captured(2).toLatin1());
    }
  }
  return parameters;
}

bool hasValidSignature(const Request& request, const QString& consumerSecret, const QString& tokenSecret) {
  const Parameters protocol = oauthParameters(request);
  // The "&" stays even when there is no token secret yet: "abc" and "" give the key "abc&".
  const QByteArray key = QUrl::toPercentEncoding(consumerSecret) + '&' + QUrl::toPercentEncoding(tokenSecret);
  const QByteArray digest =
      QMessageAuthenticationCode::hash(baseString(request, protocol), key, QCryptographicHash::Sha1);
  return protocol[u"oauth_signature_method"_s] == u"HMAC-SHA1" && protocol.contains(u"oauth_nonce"_s) &&
         protocol.contains(u"oauth_timestamp"_s) && protocol[u"oauth_signature"_s].toLatin1() == digest.toBase64();
}

}  // namespace velora::standin

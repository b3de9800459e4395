/*
 * Produces the signature of a request in two steps: calcOAuth1BaseString() puts method, address
 * and parameters into one text, and calcSignature() hashes that with the key. The Base64 helpers
 * convert between bytes and text.
 */
#include "services/social_login/signature.h"

#include <QMessageAuthenticationCode>
#include <QUrl>

#include "net/oauth/oauth_encoding.h"
#include "platform/text.h"
#include "services/social_login/social_object.h"

namespace velora::social_login {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

QString normalized(const QUrl& url) {
  const int usualPort = url.scheme() == u"https" ? kHttpsPort : kHttpPort;
  const QString port = url.port(usualPort) == usualPort ? QString() : u":%1"_s.arg(url.port());
  return url.scheme() + u"://"_s + url.host() + port + url.path(QUrl::FullyEncoded);
}

}  // namespace

QString toBase64(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64());
}

QByteArray fromBase64(const QString& text) {
  constexpr QStringView kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  QByteArray bytes;
  for (qsizetype start = 0; start + 4 <= text.size(); start += 4) {
    const QStringView group = QStringView(text).sliced(start, 4);
    qsizetype bits = 0;
    for (const QChar character : group) {
      // Each character adds six bits, so four make 24. The padding sign is not in the alphabet and
      // adds zeros.
      bits = bits << 6 | std::max<qsizetype>(kAlphabet.indexOf(character), 0);
    }
    // Padding tells how many of the three bytes are real. "TWE=" gives the bits 0x4D6100, of which
    // the first two bytes, "Ma", are kept.
    const int count = group.endsWith(u"==") ? 1 : group.endsWith(u'=') ? 2 : 3;
    for (int index = 0; index < count; ++index) {
      bytes += static_cast<char>(bits >> (16 - 8 * index));
    }
  }
  return bytes;
}

QString calcOAuth1BaseString(const QString& httpMethod, const QString& url, const SocialObject& params) {
  // Each part is encoded by itself, so that an ampersand inside one cannot pass for a separator.
  return httpMethod.toUpper() + u'&' + net::URLEncodedString(normalized(QUrl(url))) + u'&' +
         net::URLEncodedString(params.toQueryString());
}

QString calcSignature(const QString& baseString, const QByteArray& key) {
  return toBase64(QMessageAuthenticationCode::hash(baseString.toLatin1(), key, QCryptographicHash::Sha1));
}

}  // namespace velora::social_login

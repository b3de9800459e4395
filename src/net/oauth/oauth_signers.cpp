/*
 * Signs by taking the HMAC-SHA1 of the text as Base64.
 */
#include "net/oauth/oauth_signers.h"

#include "net/oauth/oauth_encoding.h"
#include "net/oauth/sha1.h"

namespace velora::net {

QString OAuthHmacSha1Signer::signClearText(const QString& text, const QString& secret) const {
  // A digest takes 28 characters.
  std::array<char, 32> encoded{};
  // The 20 bytes make 7 groups of 4 characters, too few for a line break to come in.
  const auto size = base64EncodeData(hmacSha1(text.toUtf8(), secret.toUtf8()), encoded);
  return QString::fromLatin1(encoded.data(), static_cast<qsizetype>(size.value_or(0)));
}

}  // namespace velora::net

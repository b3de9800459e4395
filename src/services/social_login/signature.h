#pragma once

#include <QString>

namespace velora::social_login {

class SocialObject;

QString toBase64(const QByteArray& bytes);
/// A character outside the alphabet counts as 0, and an incomplete last group is ignored.
QByteArray fromBase64(const QString& text);

/// What a signature covers, in the manner of OAuth 1.0.
QString calcOAuth1BaseString(const QString& httpMethod, const QString& url, const SocialObject& params);
/// HMAC-SHA1, in Base64.
QString calcSignature(const QString& baseString, const QByteArray& key);

}  // namespace velora::social_login

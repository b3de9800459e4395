/*
 * Lets a request sign itself without knowing the method: it sends the provider's name in the
 * header, beside what the provider made of the text and the secret.
 */
#pragma once

#include <QString>

namespace velora::net {

class OAuthSignatureProviding {
public:
  virtual ~OAuthSignatureProviding() = default;

  /// What is sent as "oauth_signature_method".
  virtual QString name() const = 0;
  // `OAuthRequest` passes both secrets as one, each encoded, with "&" between them.
  virtual QString signClearText(const QString& text, const QString& secret) const = 0;
};

class OAuthHmacSha1Signer : public OAuthSignatureProviding {
public:
  QString name() const override { return QStringLiteral("HMAC-SHA1"); }
  QString signClearText(const QString& text, const QString& secret) const override;
};

class OAuthPlaintextSigner : public OAuthSignatureProviding {
public:
  QString name() const override { return QStringLiteral("PLAINTEXT"); }
  // The text is left out, so this signature does not depend on the address or the body.
  QString signClearText(const QString& /*text*/, const QString& secret) const override { return secret; }
};

}  // namespace velora::net

#pragma once

#include "net/http/http_request.h"
#include "net/oauth/oauth_parameters.h"
#include "net/oauth/oauth_signers.h"
#include "net/oauth/oauth_token.h"

namespace velora::net {

/// A request that signs itself by OAuth 1.0 as it starts.
class OAuthRequest : public HTTPRequest {
public:
  /// Without a provider it signs by HMAC-SHA1. The nonce and the timestamp are fresh.
  OAuthRequest(QString url, OAuthClientKey consumer, OAuthToken token = {}, QString realm = {},
               std::unique_ptr<OAuthSignatureProviding> signatureProvider = {});

  void setNonceAndTimestamp(QString nonce, QString timestamp);
  const QString& nonce() const { return nonce_; }
  const QString& timestamp() const { return timestamp_; }
  /// Empty before `prepare`.
  const QString& signature() const { return signature_; }

  /// In the strict encoding.
  OAuthParameters parameters() const;
  void setParameters(const OAuthParameters& parameters) { setParametersOf(*this, parameters); }

  /// Sets the Authorization header from the method, the address and the body as they are now.
  void prepare() override;
  QString signatureBaseString() const;

private:
  OAuthClientKey consumer_;
  OAuthToken token_;
  QString realm_;
  std::unique_ptr<OAuthSignatureProviding> signatureProvider_;
  QString nonce_;
  QString timestamp_;
  QString signature_;
};

/// The text that is signed. `parameters` are not encoded, and include the protocol's own.
QString signatureBaseString(const QByteArray& method, const QString& url, const OAuthParameters& parameters);

}  // namespace velora::net

/*
 * Reads a token from a server's reply, and keeps tokens in the secret store as two text entries,
 * one for the key and one for the secret. The verifier is not stored, so a token that is read back
 * has an empty `pin`.
 */
#include "net/oauth/oauth_token.h"

#include <QStringList>

#include "platform/secret_store.h"
#include "platform/text.h"

namespace velora::net {
namespace {

using platform::SecretStore;

// Saved tokens are found by these patterns, so changing them loses what is stored. Prefix "app"
// and provider "x" give "OAUTH_app_x_KEY".
const QString kKeyName = u"OAUTH_%1_%2_KEY"_s;
const QString kSecretName = u"OAUTH_%1_%2_SECRET"_s;

}  // namespace

OAuthToken OAuthToken::withHTTPResponseBody(const QString& body) {
  OAuthToken token;
  for (const QString& piece : body.split(u'&')) {
    const QStringList parts = piece.split(u'=');
    if (parts.size() < 2) {
      continue;
    }
    // When a name comes twice, the later value wins.
    if (parts[0] == u"oauth_token") {
      token.key = parts[1];
    } else if (parts[0] == u"oauth_token_secret") {
      token.secret = parts[1];
    } else if (parts[0] == u"oauth_verifier") {
      token.pin = parts[1];
    }
  }
  return token;
}

std::optional<OAuthToken> OAuthToken::stored(const QString& serviceProviderName, const QString& prefix) {
  const platform::Value key = SecretStore::shared().value(kKeyName.arg(prefix, serviceProviderName));
  const platform::Value secret = SecretStore::shared().value(kSecretName.arg(prefix, serviceProviderName));
  if (!key.isText() || !secret.isText()) {
    return std::nullopt;
  }
  return OAuthToken{key.toText(), secret.toText()};
}

void OAuthToken::store(const QString& serviceProviderName, const QString& prefix) const {
  SecretStore::shared().set(kKeyName.arg(prefix, serviceProviderName), key);
  SecretStore::shared().set(kSecretName.arg(prefix, serviceProviderName), secret);
}

}  // namespace velora::net

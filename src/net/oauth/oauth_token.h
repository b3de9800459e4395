#pragma once

#include <optional>

#include <QString>

namespace velora::net {

/// The application's own credentials.
struct OAuthClientKey {
  QString key;
  QString secret;
};

struct OAuthToken {
  /// The values stay encoded as they came; unknown names and pieces without "=" are skipped.
  static OAuthToken withHTTPResponseBody(const QString& body);

  /// From the secret store; none unless both the key and the secret are there.
  static std::optional<OAuthToken> stored(const QString& serviceProviderName, const QString& prefix);
  void store(const QString& serviceProviderName, const QString& prefix) const;

  bool isComplete() const { return !key.isEmpty() && !secret.isEmpty(); }

  QString key = {};
  QString secret = {};
  /// The verifier.
  QString pin = {};
};

}  // namespace velora::net

#pragma once

#include "platform/value.h"

namespace velora::standin {

/// The login service's users and sessions. A user is a set of identities, at most one with each provider. Changes throw
/// `std::runtime_error` when they cannot be written.
class SocialDirectory {
public:
  explicit SocialDirectory(QString path);

  /// The user who has this identity ("provider", "providerUID"); empty for nobody.
  QString ownerOf(const platform::Value& identity) const;
  /// Gives the identity to the user or, for an empty `uid`, to a new one. Answers the user.
  QString connect(QString uid, const platform::Value& identity);
  void disconnect(const QString& uid, const QString& provider);
  /// By provider, with their "authToken" and "tokenSecret".
  const platform::Dictionary& identities(const QString& uid) const;
  /// "UID", "providers", "identities" and the first identity's names; no token.
  platform::Dictionary userInfo(const QString& uid) const;

  /// Answers the token.
  QString beginSession(const QString& uid, const QString& apiKey);
  /// "uid", "secret" and "apiKey"; null for an unknown token.
  const platform::Value& session(const QString& token) const { return platform::valueForKey(sessions_, token); }
  void endSession(const QString& token);

  /// A text that nobody can guess.
  QString newToken();

private:
  void save() const;

  QString path_;
  platform::Dictionary users_;
  platform::Dictionary sessions_;
  qint64 serial_ = 0;
};

}  // namespace velora::standin

#pragma once

#include "platform/date.h"
#include "services/social_login/social_object.h"

namespace velora::social_login {

struct SocialSession {
  static SocialSession withLoginResponse(const SocialObject& response);
  bool isValid() const { return !accessToken.isEmpty() && expirationTime > platform::Date::now(); }

  QString accessToken;
  /// In Base64.
  QString secret;
  std::optional<platform::Date> expirationTime;
};

/// What lasts from one launch to the next. The token and the secret are in the secret store, and the rest in a file in
/// Documents. Every change is saved at once.
class SocialSettings {
public:
  SocialSettings();

  /// None once it has expired.
  std::optional<SocialSession> getSession() const;
  void setSession(const std::optional<SocialSession>& session);

  QString getLastLoginProvider() const;
  void setLastLoginProvider(const QString& provider);

  /// The local clock minus the service's, in seconds.
  qint64 getServerTimestampSkew() const;
  /// Takes the "date" header of a reply; one that cannot be read changes nothing.
  void setServerTimestampSkew(const QString& dateHeader);

private:
  void save() const;

  QString path_;
  platform::Dictionary settings_;
};

}  // namespace velora::social_login

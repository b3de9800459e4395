#pragma once

#include <optional>

#include <QString>

#include "platform/date.h"
#include "platform/tracked.h"
#include "platform/value.h"

namespace velora::account {

/// What a sign-in yields. The tokens open the account API, and the pin the older web service.
struct CCSession {
  QString accessToken;
  platform::Date accessTokenExpiry;
  QString refreshToken;
  QString pin;
  /// The member id.
  QString upmId;
  QString veloraId;
  QString screenName;
  QString email;
};

/// Where the account library leaves the session, of which it keeps nothing itself.
class SessionStorage : public virtual platform::Tracked {
public:
  virtual const std::optional<CCSession>& storedSession() const = 0;
  virtual void beginSession(const CCSession& session, const platform::Value& user) = 0;
  virtual void renewAccessToken(const QString& token, platform::Date expiry) = 0;
  /// The service no longer accepts the session.
  virtual void expireSession() = 0;
};

}  // namespace velora::account

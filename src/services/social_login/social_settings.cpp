/*
 * Keeps the login session, the last provider and the clock skew across launches. Token and secret
 * go to the secret store, while the expiration time and the rest live in a dictionary that is
 * written out whole on every change. A session is therefore put together from two places on each
 * read, and counts only if both parts still make it valid.
 */
#include "services/social_login/social_settings.h"

#include "platform/date_format.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/property_list.h"
#include "platform/secret_store.h"
#include "platform/text.h"

namespace velora::social_login {

using platform::Date;
using platform::SecretStore;
using platform::Value;
using platform::valueForKey;

namespace {

// 30 days, for a session that comes without a life of its own.
constexpr int kUsualLifeSec = 2'592'000;

const QString kToken = u"session.Token"_s;
const QString kSecret = u"session.Secret"_s;
const QString kExpirationTime = u"session.ExpirationTime"_s;
const QString kLastLoginProvider = u"LastLoginProvider"_s;
const QString kTimestampSkew = u"Server.timestampSkew"_s;

void storeSecret(const QString& key, const QString& text) {
  SecretStore::shared().set(key, text.isEmpty() ? Value() : Value(text));
}

}  // namespace

SocialSession SocialSession::withLoginResponse(const SocialObject& response) {
  // A life that is missing, zero or negative becomes 30 days; an "expires_in" of 3600 gives a
  // session that ends an hour from now.
  const int lifeSec = response.getInt(u"expires_in"_s, 0);
  return {.accessToken = response.getString(u"access_token"_s, {}),
          .secret = response.getString(u"x_access_token_secret"_s, {}),
          .expirationTime = Date::now() + (lifeSec > 0 ? lifeSec : kUsualLifeSec)};
}

SocialSettings::SocialSettings() : path_(platform::Folders::shared().documents(u"SocialLogin_Settings"_s)) {
  // A file that is missing or does not hold a dictionary is replaced at once by a fresh one with a
  // single entry.
  if (const Value stored = platform::readPropertyList(path_); stored.isDictionary()) {
    settings_ = stored.toDictionary();
  } else {
    settings_[u"SettingsStatus"_s] = "Initialized";
    save();
  }
}

std::optional<SocialSession> SocialSettings::getSession() const {
  const SocialSession session{.accessToken = SecretStore::shared().value(kToken).toText(),
                              .secret = SecretStore::shared().value(kSecret).toText(),
                              .expirationTime = valueForKey(settings_, kExpirationTime).toDate()};
  // Without a stored expiration time the session is not valid either, since an empty optional
  // never compares greater than a date.
  return session.isValid() ? std::optional(session) : std::nullopt;
}

// Passing no session is the way to log out: both secrets are set to null and so is the expiration
// time. An empty token has the same effect on getSession().
void SocialSettings::setSession(const std::optional<SocialSession>& session) {
  storeSecret(kToken, session ? session->accessToken : QString());
  storeSecret(kSecret, session ? session->secret : QString());
  settings_[kExpirationTime] = session && session->expirationTime ? Value(*session->expirationTime) : Value();
  save();
}

QString SocialSettings::getLastLoginProvider() const {
  return valueForKey(settings_, kLastLoginProvider).toText();
}

void SocialSettings::setLastLoginProvider(const QString& provider) {
  settings_[kLastLoginProvider] = provider;
  save();
}

qint64 SocialSettings::getServerTimestampSkew() const {
  return valueForKey(settings_, kTimestampSkew).toInt64();
}

void SocialSettings::setServerTimestampSkew(const QString& dateHeader) {
  // HTTP dates have English day and month names, so the locale is fixed instead of following the
  // device's.
  static const platform::DateFormat format(u"EEE, dd MMM yyyy HH:mm:ss zzz"_s, platform::TimeZone::Utc,
                                           QLocale(u"en_US"_s));
  if (const std::optional<Date> serverTime = format.parse(dateHeader)) {
    // If the local clock reads 12:00:05 and the header 12:00:00, the skew is 5. The cast drops
    // fractions toward zero, and a slow local clock gives a negative number.
    settings_[kTimestampSkew] = static_cast<qint64>(Date::now() - *serverTime);
    save();
  }
}

void SocialSettings::save() const {
  // A failed write is only logged. The values in memory stay in force, but the next launch will
  // not find them.
  if (!platform::writePropertyList(path_, settings_)) {
    platform::logInfo(u"The social login's settings could not be saved"_s);
  }
}

}  // namespace velora::social_login

/*
 * Keeps one session as a single dictionary in the `SecretStore`, under a key made from the
 * identifier. One table of names and members drives both reading and writing, so a text field
 * added there is stored and restored without further code. The expiry is a date and travels beside
 * the texts as seconds since 1970.
 */
#include "services/sync/keychain_item.h"

#include "platform/secret_store.h"
#include "platform/text.h"

namespace velora::sync {

using account::CCSession;

namespace {

const std::pair<QString, QString CCSession::*> kTexts[] = {
    {u"accessToken"_s, &CCSession::accessToken},
    {u"refreshToken"_s, &CCSession::refreshToken},
    {u"pin"_s, &CCSession::pin},
    {u"upmId"_s, &CCSession::upmId},
    {u"veloraId"_s, &CCSession::veloraId},
    {u"screenName"_s, &CCSession::screenName},
    {u"email"_s, &CCSession::email},
};
const QString kExpiry = u"accessTokenExpiry"_s;

}  // namespace

KeychainItem::KeychainItem(const QString& identifier) : key_(u"session."_s + identifier) {}

std::optional<CCSession> KeychainItem::read() const {
  const platform::Value item = platform::SecretStore::shared().value(key_);
  CCSession session;
  for (const auto& [name, field] : kTexts) {
    session.*field = item[name].toText();
  }
  session.accessTokenExpiry = platform::Date::since1970(item[kExpiry].toDouble());
  // Only these three decide whether a session counts as stored; one without an access token,
  // screen name or email is still returned.
  if (session.refreshToken.isEmpty() || session.pin.isEmpty() || session.upmId.isEmpty()) {
    return std::nullopt;
  }
  return session;
}

void KeychainItem::write(const std::optional<CCSession>& session) const {
  if (!session) {
    platform::SecretStore::shared().remove(key_);
    return;
  }
  platform::Dictionary item{{kExpiry, session->accessTokenExpiry.secondsSince1970()}};
  for (const auto& [name, field] : kTexts) {
    item[name] = *session.*field;
  }
  platform::SecretStore::shared().set(key_, item);
}

}  // namespace velora::sync

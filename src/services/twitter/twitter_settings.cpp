/*
 * Looks up the two Twitter addresses by service name and builds the OAuth client key from user
 * defaults, with built-in values behind them.
 */
#include "services/twitter/twitter_settings.h"

#include "platform/service_address.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::twitter {
namespace {

QString setting(const QString& key, const QString& unlessSet) {
  const QString text = platform::UserDefaults::standard().text(key);
  // A stored but empty text counts as unset, so it too yields the fallback.
  return text.isEmpty() ? unlessSet : text;
}

}  // namespace

QString mainAddress() {
  return platform::serviceAddress(u"twitter"_s);
}

QString apiAddress() {
  return platform::serviceAddress(u"twitter-api"_s);
}

net::OAuthClientKey consumerCredentials() {
  return {setting(u"twitterConsumerKey"_s, u"Qm7tRkWz2PxLc9NvHs4dYa"_s),
          setting(u"twitterConsumerSecret"_s, u"Kp3vT8wQz1LmN6xRb4YcH7sJd2GfA9eUo5WiVq0Zt"_s)};
}

}  // namespace velora::twitter

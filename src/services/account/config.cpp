/*
 * Assembles the server environments from service addresses, user defaults and the secret store,
 * and keeps one of them as the current one. An environment is read in full when it is loaded, so
 * later changes to its settings show after the next load. The two free functions find resources
 * and pick texts by language, apart from that state.
 */
#include "services/account/config.h"

#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/secret_store.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "platform/user_defaults.h"

namespace velora::account {

namespace {

const QString kProduction = u"prod"_s;

CCEnvironment environmentNamed(const QString& name) {
  // "staging" gives the address name "account-staging" and the settings prefix
  // "environment.staging."; production gives plain "account", though its settings still carry
  // "environment.prod.".
  const QString suffix = name == kProduction ? QString() : u'-' + name;
  const QString prefix = u"environment."_s + name + u'.';
  const auto setting = [&](const QString& field, const QString& fallback) {
    const QString value = platform::UserDefaults::standard().text(prefix + field);
    return value.isEmpty() ? fallback : value;
  };
  return {.name = name,
          .mspBasepath = platform::serviceAddress(u"account"_s + suffix),
          .veloraBasepath = platform::serviceAddress(u"velora"_s + suffix),
          .accountAppId = setting(u"accountAppId"_s, u"velora"_s),
          .mspApiKey = setting(u"mspApiKey"_s, {}),
          .mspSecretKey = platform::SecretStore::shared().value(prefix + u"mspSecretKey"_s).toText(),
          .taloAppMembershipId = setting(u"taloAppMembershipId"_s, u"velora"_s),
          .socialLoginKey = setting(u"socialLoginKey"_s, u"velora"_s),
          .fbAppId = setting(u"fbAppId"_s, u"1"_s),
          .fbAppName = setting(u"fbAppName"_s, u"velora"_s)};
}

}  // namespace

CCConfig::CCConfig() {
  if (!loadEnvironment(platform::UserDefaults::standard().text(model::kUDEcnEnv))) {
    // Cannot fail, since production is among environmentNames, so current_ is always filled.
    loadEnvironment(kProduction);
  }
}

QStringList CCConfig::environmentNames() const {
  return {kProduction, u"staging"_s};
}

bool CCConfig::loadEnvironment(const QString& name) {
  if (!environmentNames().contains(name)) {
    return false;
  }
  current_ = environmentNamed(name);
  return true;
}

QString CCBundle(const QString& name) {
  return platform::resourcePath(u"cc/"_s + name);
}

platform::Value CCLocalizedObject(const platform::Value& byLanguage) {
  const auto& localization = platform::Localization::shared();
  const QString& language = localization.preferredLanguage();
  // Takes what follows the last underscore: "de_AT" gives "AT", and with the language "de" the
  // keys tried are "de_AT" and then "de". An identifier without an underscore comes back whole.
  const QString country = localization.localeIdentifier().section(u'_', -1);
  for (const QString& key : {QString(language + u'_' + country), language}) {
    if (byLanguage.contains(key)) {
      return byLanguage[key];
    }
  }
  return byLanguage[u"en"_s];
}

}  // namespace velora::account

/*
 * Builds the account profile from the shared config's current environment and keeps the chosen one
 * in that same config. The constructor loads the base paths and social-login key, and the factory
 * adds the remaining environment fields and the session storage. A profile has to be set before it
 * is asked for, since the getter asserts that one is there.
 */
#include "services/account/profile.h"

#include "platform/localization.h"
#include "platform/log.h"
#include "platform/text.h"
#include "services/account/config.h"

namespace velora::account {

CCProfile CCProfile::forCurrentEnvironment(SessionStorage& sessionStorage) {
  const CCEnvironment& environment = CCConfig::sharedConfig().currentEnvironment();
  // Construction has already run `loadServerVariables`, so the base paths and the social-login key
  // need no lines here.
  CCProfile profile;
  profile.accountAppId = environment.accountAppId;
  profile.mspApiKey = environment.mspApiKey;
  profile.mspSecretKey = environment.mspSecretKey;
  profile.membershipId = environment.taloAppMembershipId;
  profile.sessionStorage = &sessionStorage;
  return profile;
}

QString CCProfile::localeForServer() {
  static const std::map<QString, QString> locales{
      {u"de"_s, u"de_DE"_s}, {u"es"_s, u"es_ES"_s}, {u"fr"_s, u"fr_FR"_s},      {u"it"_s, u"it_IT"_s},
      {u"ja"_s, u"ja_JP"_s}, {u"pt"_s, u"pt_BR"_s}, {u"zh-Hans"_s, u"zh_CN"_s},
  };
  const auto found = locales.find(platform::Localization::shared().preferredLanguage());
  // The whole language string must match a key: "zh-Hans" gives "zh_CN", while "de-AT" matches
  // nothing and gives "en_US".
  return found != locales.end() ? found->second : u"en_US"_s;
}

void CCProfile::loadServerVariables() {
  const CCEnvironment& environment = CCConfig::sharedConfig().currentEnvironment();
  mspBasepath = environment.mspBasepath;
  veloraBasepath = environment.veloraBasepath;
  socialLoginKey = environment.socialLoginKey;
}

void CCProfile::check() const {
  VELORA_ASSERT(!accountAppId.isEmpty(), "the account profile has no application id");
  VELORA_ASSERT(sessionStorage, "the account profile has no session storage");
}

void CCSetProfile(const CCProfile& profile) {
  // Checked before the assignment, while the previous profile is still in place.
  profile.check();
  CCConfig::sharedConfig().profile_ = profile;
}

CCProfile& CCGetProfile() {
  std::optional<CCProfile>& profile = CCConfig::sharedConfig().profile_;
  VELORA_ASSERT(profile, "no account profile is set");
  return *profile;
}

}  // namespace velora::account

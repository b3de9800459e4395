#pragma once

#include <optional>

#include <QStringList>

#include "platform/shared.h"
#include "services/account/profile.h"

namespace velora::account {

/// One set of servers, and the application's ids and keys there. Base paths have no closing slash.
struct CCEnvironment {
  QString name;
  /// The account API.
  QString mspBasepath;
  /// The older web service.
  QString veloraBasepath;
  QString accountAppId;
  QString mspApiKey;
  QString mspSecretKey;
  QString taloAppMembershipId;
  QString socialLoginKey;
  QString fbAppId;
  QString fbAppName;
};

/// The server environments. docs/service.md names the settings that they are made of.
class CCConfig : public platform::Shared<CCConfig> {
public:
  /// Starts in the environment named under `kUDEcnEnv` or, when there is no such one, in production.
  CCConfig();
  static CCConfig& sharedConfig() { return shared(); }

  QStringList environmentNames() const;
  /// Answers false, and changes nothing, for an unknown name.
  bool loadEnvironment(const QString& name);
  const CCEnvironment& currentEnvironment() const { return current_; }

private:
  friend void CCSetProfile(const CCProfile& profile);
  friend CCProfile& CCGetProfile();

  CCEnvironment current_;
  std::optional<CCProfile> profile_;
};

/// The path of one of the account library's resources, such as "privacyTerms.plist".
QString CCBundle(const QString& name);
/// The dictionary's entry for the user's language and country ("de_AT"), else for the language, else for English.
platform::Value CCLocalizedObject(const platform::Value& byLanguage);

}  // namespace velora::account

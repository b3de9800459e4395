#pragma once

#include <QString>

#include "platform/tracked.h"
#include "services/account/session_storage.h"

namespace velora::account {

/// Who the application is to the account service, and where its session is kept.
struct CCProfile {
  CCProfile() { loadServerVariables(); }

  /// With every field of the current environment, ready for `CCSetProfile`.
  static CCProfile forCurrentEnvironment(SessionStorage& sessionStorage);
  /// The user's language as the services name it; "en_US" for one that they lack.
  static QString localeForServer();

  /// Takes the base paths and the social-login key of the current environment.
  void loadServerVariables();
  /// A missing required field is a programming fault.
  void check() const;

  QString mspBasepath;
  QString veloraBasepath;
  QString socialLoginKey;
  QString accountAppId;
  QString mspApiKey;
  QString mspSecretKey;
  QString membershipId;
  /// ARGB of the account screens' bars; 0 for the theme's.
  quint32 navBarColor = 0;
  platform::WeakRef<SessionStorage> sessionStorage;
};

/// The profile lives as long as the shared `CCConfig`.
void CCSetProfile(const CCProfile& profile);
CCProfile& CCGetProfile();

}  // namespace velora::account

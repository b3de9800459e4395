#pragma once

#include "platform/shared.h"
#include "services/account/service_error.h"
#include "services/social_login/social_login.h"
#include "services/twitter/social_publisher.h"

namespace velora::account {
class APISignInRequest;
}

namespace velora::social_login {

inline const QString kFacebook = QStringLiteral("facebook");
inline const QString kTwitter = QStringLiteral("twitter");

struct SignInResult {
  /// The account service's user, whose session has begun; otherwise null.
  platform::Value user = {};
  /// With neither, the sign-in was cancelled.
  std::optional<account::ServiceError> error = {};
};

/// Turns a login through a social network into a Velora session, as docs/service.md tells. Make it once the account
/// profile is set.
class CCSocialLoginWrapper : public platform::Shared<CCSocialLoginWrapper>,
                             public twitter::SocialPublisher,
                             public SocialEventDelegate,
                             public SocialResponseDelegate {
public:
  CCSocialLoginWrapper();
  ~CCSocialLoginWrapper() override;

  SocialLogin& socialLogin() { return socialLogin_; }
  void setFacebookAppId(const QString& appId) { facebookAppId_ = appId; }

  /// `done` is called once. A sign-in that fails leaves nothing behind.
  void login(const QString& provider, const QString& displayName, ui::Screen& presenter,
             std::function<void(const SignInResult&)> done);
  /// Forgets the social identity, and cancels a sign-in that is under way.
  void logout() { abandon({}); }
  void getUserInfoFromServer();

  // Of the social sign-in since the launch, for as long as it lasts; otherwise empty.
  const QString& provider() const { return provider_; }
  /// "authToken" and, for Twitter, "tokenSecret".
  const platform::Value& sessionInfo() const { return sessionInfo_; }
  /// "firstName", "lastName", "providerUID" and "nickname".
  const platform::Value& providerIdentity() const { return providerIdentity_; }
  /// What the login service knows of the user. It lasts across launches.
  static platform::Value userInfo();

  QString providers() const override;
  void sendRequest(const QString& method, const platform::Dictionary& params,
                   std::function<void(const platform::Value& data)> done) override;

private:
  /// The context of each of the wrapper's calls.
  using Handler = std::function<void(const SocialResponse&)>;

  void socialDidReceiveResponse(const QString& method, const SocialResponse& response,
                                const std::any& context) override;
  void socialDidAddConnection(const QString& provider, const SocialObject& user, const std::any& context) override;
  void socialDidRemoveConnection(const QString& provider, const std::any& context) override;

  /// Goes on with `next` after a success, unless the sign-in has been given up meanwhile.
  Handler step(std::function<void(const SocialObject& data)> next);
  void signIn(const QString& provider, const SocialObject& user, const SocialObject& session);
  void abandon(const SignInResult& result);

  SocialLogin socialLogin_;
  QString facebookAppId_;
  QString provider_;
  platform::Value sessionInfo_;
  platform::Value providerIdentity_;
  std::function<void(const SignInResult&)> done_;
  std::unique_ptr<account::APISignInRequest> signInRequest_;
  /// Ends with the social identity.
  platform::Lifetime identity_;
};

inline CCSocialLoginWrapper& CCSharedSocialLoginWrapper() {
  return CCSocialLoginWrapper::shared();
}

}  // namespace velora::social_login

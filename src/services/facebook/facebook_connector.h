#pragma once

#include "platform/timer.h"
#include "services/facebook/client/facebook.h"
#include "services/facebook/facebook_request_handle.h"

namespace velora::facebook {

// The object of each is the `FacebookConnector*`.
inline constexpr platform::NotificationName kDidLogin{"facebookConnectDidLoginNotification"};
/// The data is whether the user cancelled.
inline constexpr platform::NotificationName kDidNotLogin{"facebookConnectDidNotLoginNotification"};
inline constexpr platform::NotificationName kDidLogout{"facebookConnectDidLogoutNotification"};
/// The data is the result, and the request's address comes with it.
inline constexpr platform::NotificationName kRequestDidLoad{"facebookConnectRequestDidLoadNotification"};
/// The data is the error's `userInfo`.
inline constexpr platform::NotificationName kRequestDidFail{"facebookConnectRequestDidFailNotification"};
inline const QString kDataKey = QStringLiteral("facebookConnectDataKey");
inline const QString kURLKey = QStringLiteral("facebookConnectURLKey");

class FacebookLoginObserver : public virtual platform::Tracked {
public:
  virtual void facebookDidLogin() {}
  virtual void facebookDidNotLogin() {}
  virtual void facebookDidLogout() {}
};

/// The application's way to Facebook. It keeps the token, signs in for a request that needs it, and when a token has
/// gone bad signs in again and repeats the request once. Needs the shared `CCConfig` and `HTTPClient`.
class FacebookConnector : public platform::Shared<FacebookConnector>,
                          public FacebookSessionDelegate,
                          public FacebookRequestDelegate {
public:
  using Callback = std::function<void()>;

  FacebookConnector();
  static FacebookConnector& sharedInstance() { return shared(); }

  Facebook& facebook() { return facebook_; }
  QString URLScheme() const;
  bool isSessionValid() const { return facebook_.isSessionValid(); }

  /// Only the latest caller's callbacks are kept.
  void signinAndDo(Callback onLogin, Callback onError = {});
  void signinAndAuthorize();
  void logout();
  void logoutAndDo(Callback onLogout);
  /// Adopts a token from another sign-in, as one that never expires. It must not be percent-encoded.
  void setAccessToken(const QString& token);

  /// An observer that is destroyed need not be removed.
  void addLoginObserver(FacebookLoginObserver& observer);
  void removeLoginObserver(FacebookLoginObserver& observer);

  // A request starts on a later turn of the run loop, or after the sign-in, so there is time to add its callbacks.
  RequestHandle getRequestWithGraphPath(const QString& path, Parameters params = {});
  RequestHandle postRequestWithGraphPath(const QString& path, Parameters params);
  RequestHandle headRequestWithGraphPath(const QString& path, Parameters params = {});
  RequestHandle getUserProfile();
  RequestHandle getUserId();
  RequestHandle postToFeed(Parameters params);
  RequestHandle postAction(const QString& action, Parameters params);
  RequestHandle getCommentsForPost(const QString& postId);
  /// Null unless the id has the form that the feed gives, with an underscore.
  RequestHandle getLikesForPost(const QString& postId);
  RequestHandle getFriendsForUser();

  /// Cancels every request but the one that asks who has signed in.
  void cancelAllRequests();

private:
  /// Who waits for the sign-in or the logout under way.
  struct FacebookLoginRequest {
    Callback onLogin;
    Callback onLoginFailed;
    Callback onLogout;
  };

  void clientDidLogin() override;
  void clientDidNotLogin(bool cancelled) override;
  void clientDidLogout() override;
  void requestDidLoad(FacebookRequest& request, const platform::Value& result) override;
  void requestDidFailWithError(FacebookRequest& request, const FacebookError& error) override;

  void loadToken();
  void forgetUser();
  void post(platform::NotificationName name, const platform::Value& userInfo = {});
  void tellObservers(void (FacebookLoginObserver::*event)());
  void answerLoginRequest(Callback FacebookLoginRequest::*outcome);

  RequestHandle registerRequest(const QString& path, Parameters params, const QByteArray& httpMethod);
  void start(const RequestHandle& handle);
  void startAfterSignIn(const RequestHandle& handle, const std::optional<FacebookError>& errorWithoutIt);
  RequestHandle takeHandle(const FacebookRequest& request);
  void retryRequest(const RequestHandle& handle, const FacebookError& error);
  void showAlertForRequest(const RequestHandle& handle, const FacebookError& error);

  Facebook facebook_;
  std::map<const FacebookRequest*, RequestHandle> requestHandles_;
  /// Those that are not sent yet, too.
  std::vector<std::weak_ptr<FacebookRequestHandle>> allHandles_;
  FacebookLoginRequest loginRequest_;
  RequestHandle userIdRequest_;
  std::vector<platform::WeakRef<FacebookLoginObserver>> loginObservers_;
  platform::DelayedCalls starts_;
};

}  // namespace velora::facebook

#pragma once

#include "services/twitter/pin/twitter_pin_controller.h"
#include "services/twitter/rest/rest_delegate.h"

namespace velora::twitter {

/// The route with a sign-in by PIN. It posts through the social login service when that knows the user's Twitter
/// identity, and otherwise through the REST API.
class OAuthTwitterWrapper : public TwitterWrapper,
                            public TwitterPinControllerDelegate,
                            public TwitterRestEngineDelegate {
public:
  explicit OAuthTwitterWrapper(LoaderFactory makeLoader) : makeLoader_(std::move(makeLoader)) {}

  bool isAuthorized() override;
  /// Answers when the sign-in screen has gone, or at once when signed in already.
  void connectAndDo(LoginCallback done) override;
  void connectToAccountWithUsername(const QString& username, const QString& accessToken,
                                    const QString& tokenSecret) override;
  void disconnect() override;
  void sendPost(const QString& text, PostCallback done) override;
  void displayPost(const QString& text, PostCallback done) override { compose(text, {}, std::move(done)); }
  void displayPostWithTitle(const QString& text, const QString& title) override { compose(text, title, {}); }

private:
  void twitterPinControllerAuthenticated(const QString& /*username*/) override { didLogin_ = true; }
  void twitterPinControllerDidDisappear() override;

  void statusesReceived(const platform::Array& statuses, const ConnectionID& id) override;
  void requestFailed(const ConnectionID& id, const TwitterError& error) override { answer(id, {.error = error}); }
  void connectionFinished(const ConnectionID& id) override;

  void compose(const QString& text, const QString& title, PostCallback done);
  void answer(const ConnectionID& id, const PostResult& result);

  LoaderFactory makeLoader_;
  bool didLogin_ = false;
  LoginCallback loginCallback_;
  /// By request, so that a slow reply is never taken for that of a later tweet.
  std::map<ConnectionID, PostCallback> postCallbacks_;
};

}  // namespace velora::twitter

#pragma once

#include "platform/notification_center.h"
#include "services/twitter/twitter_wrapper.h"

namespace velora::twitter {

/// The route through the device's own accounts. It waits for one sign-in and one tweet at a time; a new request takes
/// the place of the one before.
class GenTwitterWrapper : public TwitterWrapper {
public:
  bool isAuthorized() override;
  void connectAndDo(LoginCallback done) override;
  /// When the accounts cannot take the token, the application changes to the other route, which keeps it.
  void connectToAccountWithUsername(const QString& username, const QString& accessToken,
                                    const QString& tokenSecret) override;
  void disconnect() override;
  void sendPost(const QString& text, PostCallback done) override;
  void displayPost(const QString& text, PostCallback done) override;
  /// The sheet has a title of its own.
  void displayPostWithTitle(const QString& text, const QString& /*title*/) override { displayPost(text, {}); }

private:
  void awaitLogin(LoginCallback done);
  void loginEnded(bool connected);
  void awaitPost(PostCallback done);

  LoginCallback loginCallback_;
  PostCallback postCallback_;
  platform::Observations observations_;
};

}  // namespace velora::twitter

/*
 * Turns the notifications of GenTwitterConnect back into callbacks. A request first stores its
 * callback and starts observing, and only then calls the connector, which can post the outcome
 * before its method returns. When the outcome comes, observing stops and the callback is called
 * once.
 */
#include "services/twitter/system/gen_twitter_wrapper.h"

#include "services/twitter/system/gen_twitter_connect.h"
#include "services/twitter/twitter_engine.h"
#include "ui/core/callback.h"

namespace velora::twitter {
namespace {

GenTwitterConnect& connector() {
  return GenTwitterConnect::sharedInstance();
}

}  // namespace

bool GenTwitterWrapper::isAuthorized() {
  return connector().isAuthorized();
}

void GenTwitterWrapper::connectAndDo(LoginCallback done) {
  awaitLogin(std::move(done));
  if (connector().needToMigrateExistingAccount()) {
    connector().migrateExistingAccount();
  } else {
    connector().connect();
  }
}

void GenTwitterWrapper::connectToAccountWithUsername(const QString& username, const QString& accessToken,
                                                     const QString& tokenSecret) {
  // On failure the framework is switched off first, so that sharedEngine() then makes the other
  // wrapper, which gets the same token.
  awaitLogin([=](bool connected) {
    if (!connected) {
      TwitterEngine::setTwitterFrameworkEnabled(false);
      TwitterEngine::sharedEngine().connectToAccountWithUsername(username, accessToken, tokenSecret);
    }
  });
  connector().connectToAccountWithUsername(username, accessToken, tokenSecret);
}

// Only the choice is forgotten; the account and its token stay in the store, and the next
// connect() can take it again.
void GenTwitterWrapper::disconnect() {
  connector().clearAccountIdentifier();
}

void GenTwitterWrapper::sendPost(const QString& text, PostCallback done) {
  awaitPost(std::move(done));
  connector().autoPost(text);
}

void GenTwitterWrapper::displayPost(const QString& text, PostCallback done) {
  awaitPost(std::move(done));
  present(connector().tweetSheetWithPost(text));
}

void GenTwitterWrapper::awaitLogin(LoginCallback done) {
  loginCallback_ = std::move(done);
  observations_.add(kDidConnectToAccount, [this] { loginEnded(true); });
  observations_.add(kDidNotConnectToAccount, [this] { loginEnded(false); });
}

// Observing ends and the callback is emptied before it is called, so a callback that starts
// another sign-in does not lose the new one.
void GenTwitterWrapper::loginEnded(bool connected) {
  observations_.remove(kDidConnectToAccount);
  observations_.remove(kDidNotConnectToAccount);
  ui::notify(std::exchange(loginCallback_, {}), connected);
}

void GenTwitterWrapper::awaitPost(PostCallback done) {
  postCallback_ = std::move(done);
  observations_.add(kTweetResult, [this](const platform::Notification& notification) {
    observations_.remove(kTweetResult);
    ui::notify(std::exchange(postCallback_, {}), notification.objectAs<PostResult>());
  });
}

}  // namespace velora::twitter

/*
 * Signs the user in to Twitter by PIN and posts text for them. connectAndDo() keeps its callback
 * while the sign-in screen is up, and the callback gets the result once the screen has gone. A
 * post goes through the social publisher if that lists Twitter, or else through the shared engine,
 * whose replies are matched to their callers by connection id. Each use of the engine makes this
 * wrapper its delegate first, so that the replies arrive here.
 */
#include "services/twitter/pin/oauth_twitter_wrapper.h"

#include "platform/localization.h"
#include "platform/service_address.h"
#include "platform/text.h"
#include "services/twitter/pin/twitter_pin_engine.h"
#include "services/twitter/twitter_message_controller.h"
#include "services/twitter/twitter_settings.h"
#include "ui/core/callback.h"
#include "ui/dialogs/alert.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;
using platform::Value;

// The social login does not tell the user's id, and nothing reads it.
const QString kPlaceholderUserId = u"12345"_s;

void publish(SocialPublisher& publisher, const QString& text, PostCallback done) {
  const Dictionary params{{u"userAction"_s, Dictionary{{u"userMessage"_s, text}}}};
  publisher.sendRequest(u"identity.publishUserAction"_s, params, [done = std::move(done)](const Value& data) {
    ui::notify(done,
               PostResult{data[u"statusCode"_s].toInt() == 200, data[u"providerPostIDs"_s][u"twitter"_s].toText()});
  });
}

}  // namespace

bool OAuthTwitterWrapper::isAuthorized() {
  return TwitterPinEngine::instance(this).isAuthorized();
}

void OAuthTwitterWrapper::connectAndDo(LoginCallback done) {
  auto screen = TwitterPinController::controllerToEnterCredentials(TwitterPinEngine::instance(this), this, makeLoader_);
  if (!screen) {
    ui::notify(done, true);
    return;
  }
  // The sign-in page could only say that it did not load; the connection is not at fault.
  if (platform::isUnsetServiceAddress(mainAddress())) {
    ui::showAlert({u"Twitter"_s, platform::unsetServiceAdvice(), platform::localized(u"OK"_s)});
    ui::notify(done, false);
    return;
  }
  loginCallback_ = std::move(done);
  // An earlier sign-in may have left this true, and a cancelled screen would then be reported as a
  // success.
  didLogin_ = false;
  present(std::move(screen));
}

void OAuthTwitterWrapper::twitterPinControllerDidDisappear() {
  // The member is emptied before the callback runs, so a callback that starts another sign-in can
  // store a new one without losing it.
  ui::notify(std::exchange(loginCallback_, {}), didLogin_);
}

void OAuthTwitterWrapper::connectToAccountWithUsername(const QString& username, const QString& accessToken,
                                                       const QString& tokenSecret) {
  TwitterPinEngine::instance(this).setSession(kPlaceholderUserId, username, accessToken, tokenSecret);
}

void OAuthTwitterWrapper::disconnect() {
  TwitterPinEngine::instance(this).clearAccessToken();
}

void OAuthTwitterWrapper::sendPost(const QString& text, PostCallback done) {
  if (SocialPublisher* social = TwitterEngine::socialPublisher(); social && social->providers().contains(u"twitter")) {
    publish(*social, text, std::move(done));
  } else if (const ConnectionID id = TwitterPinEngine::instance(this).sendUpdate(text); id.isEmpty()) {
    // Without an id no later reply could be matched to this caller, so the answer is given now,
    // with a default result.
    ui::notify(done, PostResult());
  } else {
    postCallbacks_[id] = std::move(done);
  }
}

void OAuthTwitterWrapper::compose(const QString& text, const QString& title, PostCallback done) {
  auto composer = std::make_shared<TwitterMessageController>(text, title);
  // The composer may outlive this wrapper; the guard ties the handler to the wrapper's lifetime.
  composer->onComplete = lifetime().guard([this, done = std::move(done)](ui::Screen& screen, const QString& message) {
    sendPost(message, done);
    screen.dismiss();
  });
  composer->onCancel = [](ui::Screen& screen) { screen.dismiss(); };
  present(std::move(composer));
}

void OAuthTwitterWrapper::statusesReceived(const platform::Array& statuses, const ConnectionID& id) {
  // An empty list is left unanswered here, and connectionFinished() then reports it as an error.
  if (!statuses.empty()) {
    answer(id, {true, statuses.front()[u"id"_s].toText()});
  }
}

void OAuthTwitterWrapper::connectionFinished(const ConnectionID& id) {
  // If the caller still waits, the reply held no status.
  answer(id, {.error = TwitterError{TwitterError::kReplyDomain}});
}

void OAuthTwitterWrapper::answer(const ConnectionID& id, const PostResult& result) {
  // Taking the entry out makes the first answer the final one: when connectionFinished() follows a
  // status or a failure, it finds nothing under the id.
  if (const auto waiting = postCallbacks_.extract(id)) {
    ui::notify(waiting.mapped(), result);
  }
}

}  // namespace velora::twitter

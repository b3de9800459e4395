#include <QClipboard>
#include <QGuiApplication>

#include "model/settings/settings_keys.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/property_list.h"
#include "screens/settings/about/dynamic_whats_new_controller.h"
#include "screens/settings/resets.h"
#include "services/twitter/pin/twitter_pin_engine.h"
#include "services/twitter/run_tweets.h"
#include "support/app/twitter_test.h"

namespace velora::twitter {
namespace {

using platform::Dictionary;
using platform::UserDefaults;
using platform::Value;
using standin::Fault;

// What `start` sets up gives this text: 5000 m are 3.107 miles, cut rather than rounded to 3.10,
// and 1500 s are 25:00.
const QString kRunTweet = u"I just finished a 3.10 mi run with a time of 25:00 with Velora. #velora #runon"_s;

class Tweeting : public test::TwitterTest {
protected:
  void start() {
    launch();
    UserDefaults::standard().set(model::kUDDistanceUnits, 0);
    run = model::Workout::newWorkoutWithID(77);
    run->distance = 5000;
    run->duration = 1500;
    run->averageSpeed = 5000.0 / 1500;
  }

  void startWithSystemAccount() {
    const auto token = twitterSite().network().issueAccessToken(u"bea"_s);
    const Dictionary account{
        {u"username"_s, token.username}, {u"token"_s, token.key}, {u"tokenSecret"_s, token.secret}};
    const QString path = platform::Folders::shared().data(u"TwitterAccounts.plist"_s);
    // Written before the launch, so that the application finds the account when it starts.
    // Afterwards the raw file must no longer contain the secret as plain text.
    platform::writePropertyList(path, Dictionary{{u"accounts"_s, platform::Array{account}}});
    start();
    EXPECT_FALSE(platform::readFile(path)->contains(token.secret.toUtf8()));
  }

  // Both ways of posting have the same signature, so either can be passed. `result` is emptied
  // first and stays empty for as long as no callback comes, as while the sign-in page is waiting.
  void share(decltype(postWorkout) how = postWorkout) {
    result.reset();
    how(run, [this](const PostResult& given) { result = given; });
    settle();
  }

  void expectFailure(const QString& domain, std::optional<int> code = {}) {
    ASSERT_TRUE(result && result->error);
    EXPECT_FALSE(result->success || run->twitterEndOfRunID.isSet());
    EXPECT_EQ(result->error->domain, domain);
    // Without an expected code the error's code is compared with itself, which accepts any.
    EXPECT_EQ(result->error->code, code.value_or(result->error->code));
  }

  bool showsSignIn() { return find(u"webView"_s) != nullptr; }

  model::Ref<model::Workout> run;
  std::optional<PostResult> result;
};

TEST_F(Tweeting, SignsInOnTheRealPagesAndTweetsAnEditedText) {
  start();
  share(displayPostForWorkout);
  shot(u"twitter-login"_s);
  fillInTwitterPage();
  ASSERT_TRUE(shows(u"Sum Up Your Run"_s));
  EXPECT_TRUE(shows(u"78/140"_s));
  shot(u"twitter-composer"_s);
  // These characters have a meaning in form data and in the signature, and must arrive as typed.
  // The Return pressed next leaves no trace in the tweet.
  type(u" a&b=c+d 100% é"_s);
  pressKey(Qt::Key_Return);
  tap(u"Send"_s);

  ASSERT_EQ(tweets().size(), 1u);
  EXPECT_EQ(tweets()[0][u"text"_s].toText(), kRunTweet + u" a&b=c+d 100% é"_s);
  EXPECT_EQ(run->twitterEndOfRunID(), tweets()[0][u"id"_s].toText());
  EXPECT_TRUE(result && result->success);
  EXPECT_EQ(UserDefaults::standard().text(kTwitterUsername), u"ada"_s);
  // The token is not kept among the plain settings, yet the engine is still authorized after the
  // restart.
  EXPECT_FALSE(UserDefaults::standard().storedValues().contains(u"twitterAuthData"_s));

  // The run was made in the application that `restart` replaces, so the reference to it is dropped
  // first.
  run = {};
  restart();
  EXPECT_TRUE(twitterEngine().isAuthorized());
  screens::resetAll();
  EXPECT_FALSE(twitterEngine().isAuthorized());
}

TEST_F(Tweeting, ASignInThatEndsBadlyPostsNothingAndCanBeTriedAgain) {
  start();
  // The last argument limits the fault to one request, which lets the next attempt get past this
  // step.
  standin.server.faults().add("/twitter/oauth/request_token", Fault::ServerError, 1);
  share();
  wait(1);
  EXPECT_TRUE(shows(u"The page could not be loaded."_s));
  shot(u"twitter-unreachable"_s);
  tap(u"Cancel"_s);
  // A sign-in page that does not come says why.
  standin.server.faults().add("/twitter/oauth/authorize", Fault::Refuse, 1);
  share();
  wait(1);
  EXPECT_TRUE(shows(u"The page could not be loaded.\nThe server did not answer."_s));
  shot(u"twitter-page-unreachable"_s);
  tap(u"Cancel"_s);

  share();
  tap(u"No, thanks"_s);
  // Nothing is tapped after declining: the page has to close by itself.
  wait(2);
  EXPECT_FALSE(showsSignIn());

  standin.server.faults().add("/twitter/oauth/access_token", Fault::Garbage, 1);
  share();
  fillInTwitterPage();
  EXPECT_TRUE(shows(u"could not sign you in"_s));
  tap(u"OK"_s);
  // An abandoned sign-in gives no result at all, not even a failure.
  EXPECT_FALSE(showsSignIn() || result || twitterEngine().isAuthorized());

  share();
  fillInTwitterPage();
  // One tweet after five attempts: the four before it posted nothing.
  EXPECT_EQ(tweets().size(), 1u);
}

TEST_F(Tweeting, TakesACopiedPinWhenThePageShowsNone) {
  start();
  twitterSite().spacesPin = true;
  share();
  fillInTwitterPage();
  EXPECT_TRUE(shows(u"Select and Copy the PIN"_s));
  shot(u"twitter-pin"_s);
  const QString key = standin.server.received("/twitter/oauth/authorize").back().parameter(u"oauth_token"_s);
  // Six digits are no PIN, so this copy must be ignored and the next one, with the real PIN,
  // taken.
  QGuiApplication::clipboard()->setText(u"123456"_s);
  QGuiApplication::clipboard()->setText(twitterSite().network().requestToken(key)->pin);
  wait(2);
  EXPECT_EQ(tweets().size(), 1u);
}

TEST_F(Tweeting, AFailedTweetLeavesTheRunUnshared) {
  start();
  connectTwitter();
  standin.server.faults().add("/twitter/statuses", Fault::ServerError, 1);
  share();
  expectFailure(TwitterError::kHttpDomain, 500);
  standin.server.faults().add("/twitter/statuses", Fault::Garbage, 1);
  share();
  // A garbled reply has its own error domain, since there is no HTTP error to report.
  expectFailure(TwitterError::kReplyDomain);
  // The same text is already on Ada's account, so the service refuses the run's tweet as a
  // repetition with 403.
  twitterSite().network().tweet(u"ada"_s, kRunTweet);
  share();
  expectFailure(TwitterError::kHttpDomain, 403);
  twitterSite().network().revokeAll();
  share();
  expectFailure(TwitterError::kHttpDomain, 401);
}

TEST_F(Tweeting, ASignedGetKeepsItsParameters) {
  start();
  connectTwitter();
  TwitterPinEngine::shared().getUserTimelineFor({}, {.page = 2});
  settle();
  auto request = standin.server.received("/twitter/statuses").back();
  EXPECT_EQ(request.rawQuery(), "page=2");
  EXPECT_EQ(twitterSite().network().signer(request), u"ada"_s);
  // Turns `page=2` into `page=20`. The signature no longer fits, which shows that it covers the
  // query.
  request.target += "0";
  EXPECT_EQ(twitterSite().network().signer(request), QString());
}

TEST_F(Tweeting, TheTextFollowsTheSettingsAndTheComposerCutsItAtTheFirstEdit) {
  start();
  connectTwitter();
  UserDefaults::standard().set(model::kUDPaceShare, true);
  UserDefaults::standard().set(model::kUDRouteShare, true);
  const QString text = twitterPostForWorkout(*run);
  EXPECT_TRUE(text.contains(u"/mi and a time of 25:00 with Velora. Check out my route at http"));
  EXPECT_TRUE(text.endsWith(u"/taloos/p/velora/en_US/mapping/#/history/77 #velora #runon"));
  share(displayPostForWorkout);
  // The composer opens with the full text, although it is over 140 characters. Only the first
  // typed character makes it cut.
  EXPECT_TRUE(shows(u"%1/140"_s.arg(text.size())));
  type(u"!"_s);
  EXPECT_TRUE(shows(u"140/140"_s));
  tap(u"Cancel"_s);
  // Cancelling this composer calls nothing back, unlike the sheet of a device account, which gives
  // a result with neither success nor error.
  EXPECT_TRUE(!result && tweets().empty());
}

TEST_F(Tweeting, GoesThroughTheSocialLoginWhenThatKnowsTwitter) {
  struct Publisher : SocialPublisher {
    // Listing `twitter` here is enough to take this route, even though the application has its own
    // Twitter sign-in. The run gets the ID from the publisher's reply, and nothing reaches the
    // Twitter service directly.
    QString providers() const override { return u"facebook,twitter"_s; }
    void sendRequest(const QString&, const Dictionary& params, std::function<void(const Value&)> done) override {
      EXPECT_EQ(Value(params)[u"userAction"_s][u"userMessage"_s].toText(), kRunTweet);
      done(Dictionary{{u"statusCode"_s, 200}, {u"providerPostIDs"_s, Dictionary{{u"twitter"_s, "42"}}}});
    }
  } publisher;
  start();
  connectTwitter();
  TwitterEngine::setSocialPublisher(&publisher);
  share();
  EXPECT_EQ(run->twitterEndOfRunID(), u"42"_s);
  EXPECT_TRUE(tweets().empty());
}

TEST_F(Tweeting, WhatsNewOffersATweetToThoseConnected) {
  start();
  connectTwitter();
  ui::Window::current()->present(std::make_shared<screens::DynamicWhatsNewController>());
  settle();
  tap(u"Tweet the News"_s);
  tap(u"Send"_s);
  EXPECT_EQ(tweets().size(), 1u);
  shot(u"twitter-news"_s);
}

TEST_F(Tweeting, ADeviceAccountIsUsedOnceAllowedAndOnlyARealTweetCounts) {
  startWithSystemAccount();
  standin.server.faults().add("/twitter-api", Fault::ServerError, 1);
  share();
  shot(u"twitter-access"_s);
  // Permission is asked for once: the later shares go ahead without another tap.
  tap(u"OK"_s);
  expectFailure(TwitterError::kHttpDomain, 500);
  standin.server.faults().add("/twitter-api", Fault::Garbage, 1);
  share();
  expectFailure(TwitterError::kReplyDomain);

  share(displayPostForWorkout);
  tap(u"Cancel"_s);
  EXPECT_TRUE(result && !result->success && !result->error);
  share(displayPostForWorkout);
  shot(u"twitter-sheet"_s);
  tap(u"Send"_s);
  EXPECT_FALSE(shows(u"@bea"_s));
  // The sheet does not pass on the tweet's ID, so the run is marked as shared with this fixed
  // text.
  EXPECT_EQ(run->twitterEndOfRunID(), u"genericId"_s);
  EXPECT_EQ(Value(tweets()).at(0)[u"screen_name"_s].toText(), u"bea"_s);
}

TEST_F(Tweeting, ATokenFromElsewhereBecomesAnAccountOrElseChangesTheRoute) {
  startWithSystemAccount();
  connectTwitter();
  settle();
  // Refusing to have Ada's token stored beside Bea's account turns the device route off, but the
  // application's own sign-in remains.
  tap(u"Don't Allow"_s);
  EXPECT_FALSE(TwitterEngine::hasTwitterFramework());
  EXPECT_TRUE(twitterEngine().isAuthorized());

  TwitterEngine::setTwitterFrameworkEnabled(true);
  share();
  tap(u"OK"_s);
  // Once allowed, the token serves as a device account: the tweet is Ada's, not Bea's, and goes
  // out as a single request on the device route.
  EXPECT_EQ(Value(tweets()).at(0)[u"screen_name"_s].toText(), u"ada"_s);
  EXPECT_EQ(standin.server.received("/twitter-api").size(), 1u);
}

}  // namespace

}  // namespace velora::twitter

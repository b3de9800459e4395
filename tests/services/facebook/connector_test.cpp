/*
 * Drives the Facebook connector the way the app does, against a test network: a run is posted, the
 * login page or the browser is answered, and the outcome is read back. share() sends the post and
 * lets the app come to rest, adding one entry to outcomes for a request that has been answered, so
 * a test that shares several times reads its results in order. The tests differ in what they
 * change before sharing: the session, the password, the server's health or the way of signing in.
 */
#include "model/settings/settings.h"
#include "platform/device/url_gateway.h"
#include "platform/user_defaults.h"
#include "services/facebook/run_posts.h"
#include "support/app/facebook_test.h"

namespace velora::facebook {
namespace {

using platform::Value;
using testing::ElementsAre;
using testing::IsEmpty;

class ConnectorTest : public test::FacebookTest {
protected:
  ConnectorTest() {
    launch();
    run = model::Workout::create();
    // Too large for 32 bits (the limit is 4,294,967,295), so a shortened ID would show in the link
    // checked below.
    run->serviceID = 5'000'000'000;
    run->distance = 5000;
  }

  void share() {
    // The text holds &, = and %, which have a meaning in a query, and a sign outside Latin-1, so
    // it arrives unchanged only if it was escaped correctly. A failure without an error object is
    // recorded as "not signed in".
    postMessage(u"Hills & more = 100% ☀"_s, run)
        ->onSuccess([this](const Value&) { outcomes.emplace_back("posted"); })
        .onFailure([this](const auto& error) { outcomes.emplace_back(error ? "failed" : "not signed in"); });
    settle();
    wait(1);
  }

  model::Ref<model::Workout> run;
  std::vector<std::string> outcomes;
};

TEST_F(ConnectorTest, SignsInThroughTheLoginPageAndThenPosts) {
  platform::UrlGateway::shared().browser = [](const QUrl&) { return true; };
  network().logIn(u"ada@example.com"_s, kPassword.toString());
  share();
  shot(u"facebook_login"_s);
  // A wrong password leaves the page open and the request waiting; the second attempt completes
  // that same request, which is why outcomes holds a single entry.
  fillInLoginPage(u"wrong"_s);
  EXPECT_TRUE(shows(u"Wrong email or password."_s));
  fillInLoginPage();
  wait(1);

  EXPECT_FALSE(showsLoginPage());
  EXPECT_THAT(outcomes, ElementsAre("posted"));
  const Value post = network().post(run->facebookEndOfRunID());
  EXPECT_EQ(post[u"message"_s].toText(), u"Hills & more = 100% ☀"_s);
  EXPECT_TRUE(post[u"link"_s].toText().endsWith(u"og_run.jsp?activityid=5000000000&namespace=velora&locale=en_US"));
  EXPECT_EQ(model::facebookProfileName(), u"Ada Runner"_s);
  // The session has to outlast the restart below even though the defaults hold no token under this
  // key.
  EXPECT_FALSE(platform::UserDefaults::standard().storedValues().contains(u"kOauthAccessToken"_s));

  run.reset();
  restart();
  // Read before logout() so that the network can be asked about this very token: signing out must
  // end the session at the service as well as in the app.
  const QString token = connector().facebook().accessToken();
  EXPECT_TRUE(connector().isSessionValid());
  connector().logout();
  wait(1);
  EXPECT_TRUE(network().session(token).contains(u"problem"_s));
  EXPECT_TRUE(model::facebookId().isEmpty());
  restart();
  EXPECT_FALSE(connector().isSessionValid());
}

TEST_F(ConnectorTest, ASignInThatDoesNotSucceedFailsTheRequest) {
  for (const QString& button : {u"Close"_s, u"Don't Allow"_s}) {
    share();
    tap(button);
    wait(1);
  }
  // Here the login page itself cannot be loaded, which must end the request just as closing the
  // page or refusing permission does.
  standin.server.faults().add("/facebook/dialog", standin::Fault::Refuse);
  share();
  EXPECT_THAT(outcomes, ElementsAre("not signed in", "not signed in", "not signed in"));
  EXPECT_FALSE(shows(u"Facebook"_s));
  EXPECT_FALSE(run->facebookEndOfRunID.isSet());
}

TEST_F(ConnectorTest, ARevokedTokenIsReplacedAndThePostSentAgain) {
  connectFacebook();
  // The app still holds its token and learns that it is void only when the post is refused. The
  // request then stays open during the new sign-in instead of failing.
  network().revokeAll();
  share();
  EXPECT_FALSE(run->facebookEndOfRunID.isSet());
  fillInLoginPage();
  wait(1);
  EXPECT_THAT(outcomes, ElementsAre("posted"));
  EXPECT_EQ(network().posts().size(), 1U);
}

TEST_F(ConnectorTest, AChangedPasswordAsksBeforeSigningIn) {
  connectFacebook();
  network().revokeAll(u"The user has changed the password."_s);
  share();
  // Declining this question reports an error, unlike closing the login page, which reports none.
  tap(u"Cancel"_s);
  EXPECT_THAT(outcomes, ElementsAre("failed"));
  share();
  tap(u"OK"_s);
  EXPECT_TRUE(showsLoginPage());
}

TEST_F(ConnectorTest, AServerErrorIsAFailure) {
  connectFacebook();
  standin.server.faults().add("/facebook-graph", standin::Fault::ServerError);
  share();
  EXPECT_THAT(outcomes, ElementsAre("failed"));
  EXPECT_FALSE(run->facebookEndOfRunID.isSet());
  // Only a refused token may cost the user the session; a fault at the server must not.
  EXPECT_TRUE(connector().isSessionValid());
}

TEST_F(ConnectorTest, CancellingReachesRequestsThatHaveNotStarted) {
  connectFacebook();
  postMessage({}, run);
  // Called before the loop has run, so the post is still waiting to start. The wait afterwards
  // gives a request that escaped the chance to arrive.
  connector().cancelAllRequests();
  wait(1);
  EXPECT_THAT(network().posts(), IsEmpty());
}

TEST_F(ConnectorTest, ListsFriendsAndKeepsAnIdInsideItsSegment) {
  connectFacebook();
  Value friends;
  connector().getFriendsForUser()->onSuccess([&](const Value& reply) { friends = reply[u"data"_s]; });
  connector().getCommentsForPost(u"me/feed?x"_s);
  wait(1);
  EXPECT_EQ(friends.at(0)[u"name"_s].toText(), u"Bea Fontaine"_s);
  // The / and ? of the ID are sent as %2F and %3F; unescaped they would lengthen the path and
  // start the query too early.
  EXPECT_EQ(standin.server.received("/facebook-graph/me%2Ffeed%3Fx/comments?").size(), 1U);
  EXPECT_EQ(connector().getLikesForPost(u"12"_s), nullptr);
}

TEST_F(ConnectorTest, SignsInThroughTheBrowserWhereThatCanAnswer) {
  platform::UrlGateway& gateway = platform::UrlGateway::shared();
  QString opened;
  // The browser is used for signing in once its answer can come back through a scheme the gateway
  // owns.
  gateway.ownSchemes = {connector().URLScheme()};
  gateway.browser = [&](const QUrl& url) {
    opened = url.toString(QUrl::FullyEncoded);
    return true;
  };
  share();
  EXPECT_EQ(getStringFromUrl(opened, u"redirect_uri="_s), u"fb1velora://authorize"_s);
  // An answer under another scheme is turned down and leaves the sign-in waiting; the next one
  // fits and ends it as refused.
  EXPECT_FALSE(gateway.receive(QUrl(u"fb2velora://authorize#access_token=x"_s)));
  EXPECT_TRUE(gateway.receive(QUrl(u"fb1velora://authorize?error=access_denied"_s)));

  share();
  const QByteArray token = QUrl::toPercentEncoding(network().logIn(u"ada@example.com"_s, u"secret"_s));
  // The fragment starts with a piece that has no value, which the search for the token must pass
  // over.
  EXPECT_TRUE(gateway.receive(QUrl::fromEncoded("fb1velora://authorize#junk&access_token=" + token)));
  wait(1);
  EXPECT_THAT(outcomes, ElementsAre("not signed in", "posted"));
}

}  // namespace
}  // namespace velora::facebook

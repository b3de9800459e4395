#include <QCoreApplication>

#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "net/oauth/oauth_encoding.h"
#include "platform/device/life_cycle.h"
#include "platform/device/url_gateway.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "screens/account/login_navigation_controller.h"
#include "screens/routes.h"
#include "screens/settings/settings_controller.h"
#include "services/account/sign_in_request.h"
#include "services/social_login/addresses.h"
#include "services/social_login/social_login_wrapper.h"
#include "services/sync/run_synchronizer.h"
#include "services/twitter/twitter_engine.h"
#include "support/app/facebook_test.h"
#include "tools/standin/social_service.h"
#include "tools/standin/twitter_site.h"
#include "ui/web/web_view.h"

namespace velora::social_login {
namespace {

class SocialLoginTest : public test::FacebookTest,
                        public SocialResponseDelegate,
                        public SocialLoginUIDelegate,
                        public SocialAddConnectionsUIDelegate {
protected:
  void SetUp() override { launch(); }

  static SocialLogin& social() { return CCSharedSocialLoginWrapper().socialLogin(); }
  static SocialObject with(const QString& provider) {
    return SocialObject(platform::Dictionary{{u"provider"_s, provider}});
  }
  static bool isSignedIn() { return sync::VLSession::session().loggedIn(); }
  standin::SocialService& service() { return standin.server.service<standin::SocialService>(u"social-identity"_s); }
  // The argument is the bare method name, so "getUserInfo" finds the requests to
  // /social-identity/identity.getUserInfo.
  std::vector<standin::Request> sent(const QByteArray& method) {
    return standin.server.received("/social-identity/identity." + method);
  }

  void openLogin() {
    application->window().present(
        std::make_shared<screens::CCLoginNavigationController>(&screens::Routes::shared().settingsController()));
    settle();
  }
  void fillInPage(const QString& network) {
    const bool isTwitter = network == u"Twitter";
    tap(isTwitter ? u"Username"_s : u"Email"_s);
    type(isTwitter ? u"ada"_s : u"ada@example.com"_s);
    tap(u"Password"_s);
    type(kPassword.toString());
    tap(u"Log In"_s);
    wait(1);
  }
  void signInWith(const QString& network) {
    openLogin();
    tap(network);
    fillInPage(network);
  }
  void expectSignedOutWith(const QString& alert) {
    wait(1);
    // An empty alert stands for an ending the user chose, which must pass without a message.
    // Otherwise the alert is dismissed first, because the login screen is checked next.
    if (!alert.isEmpty()) {
      EXPECT_TRUE(shows(alert)) << qPrintable(texts().join(u'|'));
      tap(u"OK"_s);
    }
    EXPECT_FALSE(shows(u"Login Failed"_s));
    EXPECT_TRUE(shows(u"Log In with Email"_s));
    // A login leaves traces in three places: the account session, the social session and the
    // Facebook connector. A failed one must leave none of them behind, or the application would be
    // half signed in.
    EXPECT_FALSE(isSignedIn() || social().getSession() || connector().isSessionValid());
  }
  void sendBrowserTo(const QString& address) {
    // The address is set by a script inside the page, so the web view sees a navigation just as it
    // would if the provider had redirected. The widgets are searched because the page on show is
    // not otherwise reachable from here.
    for (QWidget* widget : application->window().findChildren<QWidget*>()) {
      if (auto* web = dynamic_cast<ui::WebView*>(widget)) {
        web->evaluate(u"location = '%1'"_s.arg(address));
      }
    }
    settle();
  }
  QString takeHeard() {
    wait(1);
    // Taking the list also empties it, so each call reports just what has happened since the one
    // before.
    return std::exchange(heard, {}).join(u", ");
  }

  void socialDidReceiveResponse(const QString& method, const SocialResponse& response, const std::any&) override {
    // The code is recorded even when it is 0, so a success reads as "login 0" and a missing
    // callback shows up as a missing entry.
    heard << u"%1 %2"_s.arg(method).arg(response.errorCode);
  }
  void socialLoginUIDidLoad(const std::any&) override { heard << u"loaded"_s; }
  void socialLoginUIDidLogin(const QString& provider, const SocialObject&, const std::any&) override {
    heard << provider;
  }
  void socialLoginUIDidFail(int code, const QString&, const std::any&) override { heard << QString::number(code); }
  void socialLoginUIDidClose(const std::any&, bool canceled) override {
    heard << (canceled ? u"canceled"_s : u"closed"_s);
  }
  void socialAddConnectionsUIDidFail(int code, const QString&, const std::any&) override {
    heard << QString::number(code);
  }

  QStringList heard;
};

TEST_F(SocialLoginTest, FacebookGivesASessionThatUploadsAndLasts) {
  signInWith(u"Facebook"_s);
  ASSERT_TRUE(isSignedIn());
  EXPECT_FALSE(network().session(connector().facebook().accessToken()).isNull());
  EXPECT_EQ(model::facebookProfileName(), u"Ada Runner");
  const QString member = sync::VLSession::session().upmId();

  // After the restart the session can come only from what was stored. The settings file may hold
  // other details of it, but not the access token in readable form.
  restart();
  const auto session = social().getSession();
  ASSERT_TRUE(session);
  EXPECT_FALSE(platform::readFile(platform::Folders::shared().documents(u"SocialLogin_Settings"_s))
                   ->contains(session->accessToken.toUtf8()));
  {
    // A run that gets a service ID shows that the restored session is good for real uploads and
    // not just present.
    const auto run = model::Workout::create();
    run->date = platform::Date::now();
    run->distance = 5000;
    run->duration = 1500;
    model::Workout::save();
    sync::RunSynchronizer::sharedSynchronizer().syncRuns();
    wait(5);
    EXPECT_GT(run->serviceID, 0);
  }

  sync::VLSession::session().logout();
  // Logging out of the account must also end the social session. The same Facebook user then has
  // to arrive at the same member, not at a new one.
  EXPECT_FALSE(social().getSession());
  signInWith(u"Facebook"_s);
  EXPECT_EQ(sync::VLSession::session().upmId(), member);
}

TEST_F(SocialLoginTest, TwitterUsersTweetThroughTheServiceAndThenByTheirOwnToken) {
  signInWith(u"Twitter"_s);
  ASSERT_TRUE(isSignedIn());
  QStringList ids;
  // The result is collected by a callback, so the wait must come before ids is read.
  const auto tweet = [&](const QString& text) {
    twitter::TwitterEngine::sharedEngine().sendPost(text, [&](const auto& result) { ids << result.tweetId; });
    wait(1);
  };
  tweet(u"5 km 🏃"_s);
  // The first tweet is sent while signed in and goes through publishUserAction. After the logout
  // the second must still arrive, yet the count of such calls stays at one.
  sync::VLSession::session().logout();
  tweet(u"10 km"_s);
  const auto& tweets = standin.server.service<standin::TwitterSite>(u"twitter"_s).network().tweets();
  ASSERT_EQ(tweets.size(), 2u);
  EXPECT_EQ(tweets[0][u"text"_s].toText(), u"5 km 🏃");
  EXPECT_EQ(ids.value(0), tweets[0][u"id"_s].toText());
  EXPECT_EQ(sent("publishUserAction").size(), 1u);
}

TEST_F(SocialLoginTest, CancellingAndFailingLeaveTheUserSignedOut) {
  openLogin();
  tap(u"Twitter"_s);
  // Backing out, either by closing the page or by refusing access on it, is no error and shows no
  // alert. The login screen is still there afterwards, so the next attempt starts from it.
  tap(u"Cancel"_s);
  expectSignedOutWith({});
  tap(u"Twitter"_s);
  tap(u"Don't Allow"_s);
  expectSignedOutWith({});

  // Without a count this fault stays until it is cleared. The one added below has a count of 1 and
  // spoils a single getUserInfo reply, after the page itself has been completed.
  standin.server.faults().add("/social-identity/identity.login", standin::Fault::Refuse);
  tap(u"Twitter"_s);
  expectSignedOutWith(u"cannot be reached"_s);
  standin.server.faults().clear();

  standin.server.faults().add("/social-identity/identity.getUserInfo", standin::Fault::Garbage, 1);
  tap(u"Twitter"_s);
  fillInPage(u"Twitter"_s);
  expectSignedOutWith(u"could not sign you in"_s);
}

TEST_F(SocialLoginTest, AnIdentityThatNobodyVouchesForIsRefused) {
  // This skips the pages and hands the account service an identity directly, so the refusal must
  // come from the service itself.
  account::APISocialLoginRequest forged(u"made-up"_s);
  forged.onFailure = [this](const account::ServiceError& error) { heard << error.reason; };
  forged.start();
  EXPECT_EQ(takeHeard(), u"invalid_identity");

  openLogin();
  tap(u"Facebook"_s);
  // The redirect is well formed and carries a token and a secret, but no service issued them. The
  // client must not take the address as proof of a login.
  sendBrowserTo(redirectAddress() + u"#access_token=made-up&x_access_token_secret=YWJj"_s);
  expectSignedOutWith(u"could not sign you in"_s);

  // With a life of zero seconds the ticket has run out when it is used, so even a genuine login on
  // the page ends signed out.
  service().ticketLifeSec = 0;
  tap(u"Facebook"_s);
  fillInPage(u"Facebook"_s);
  expectSignedOutWith(u"could not confirm"_s);
}

TEST_F(SocialLoginTest, AnAddressDoesNotOpenAnotherMembersAccount) {
  signIn();
  sync::VLSession::session().logout();
  signInWith(u"Facebook"_s);
  expectSignedOutWith(u"Log in with email"_s);
}

TEST_F(SocialLoginTest, ASkewedClockCostsOneRetry) {
  // The service's clock runs an hour ahead, so the first signed getUserInfo is turned down and a
  // second one succeeds: two requests in all.
  service().clockOffsetSec = 3600;
  signInWith(u"Twitter"_s);
  EXPECT_TRUE(isSignedIn());
  EXPECT_EQ(sent("getUserInfo").size(), 2u);
  EXPECT_EQ(sent("getSessionInfo").size(), 1u);
  // The correction must outlast the restart. One more call brings the total from 2 to 3; a
  // forgotten offset would cost a retry and make it 4. The leading slash in the method name is
  // dropped before the delegate hears it.
  restart();
  social().sendRequest(u"/getUserInfo"_s, {}, this);
  EXPECT_EQ(takeHeard(), u"getUserInfo 0");
  EXPECT_EQ(sent("getUserInfo").size(), 3u);
}

TEST_F(SocialLoginTest, ACallProvesItsSessionOneWayAndKeepsItsFormat) {
  const auto sentKeys = [this](Proof proof) {
    social().sendRequest(u"getUserInfo"_s, SocialObject({{u"format"_s, "xml"}}), this, {}, proof);
    wait(1);
    // The body of the latest request is examined, since earlier ones of the same method stay in
    // the server's list. Its keys come out sorted, which is why the expected texts below are
    // alphabetical.
    const standin::Parameters params = standin::parseUrlEncoded(sent("getUserInfo").back().body);
    EXPECT_EQ(params[u"format"_s], u"xml"_s);
    EXPECT_EQ(params[u"sdk"_s], u"mobile_1.0.0"_s);
    return QStringList(params.keys()).join(u' ');
  };
  const QString fixed = u"apiKey format httpStatusCodes"_s;
  // Without a session there is nothing to prove, so neither "sig" nor "secret" is sent. With one,
  // exactly one of the two appears: a signature brings a nonce and a timestamp, and a secret
  // brings neither.
  EXPECT_EQ(sentKeys(Proof::Signature), fixed + u" nonce sdk timestamp"_s);
  EXPECT_EQ(sentKeys(Proof::Secret), fixed + u" sdk"_s);
  signInWith(u"Twitter"_s);
  EXPECT_EQ(sentKeys(Proof::Signature), fixed + u" nonce sdk sig timestamp"_s);
  EXPECT_EQ(sentKeys(Proof::Secret), fixed + u" sdk secret"_s);
}

TEST_F(SocialLoginTest, AddsAndRemovesAConnection) {
  // A connection is added to an existing session, so without one the call ends with 403000.
  social().addConnection(with(kTwitter), this);
  EXPECT_EQ(takeHeard(), u"connect 403000");
  signInWith(u"Facebook"_s);
  social().showAddConnectionsUI({}, this);
  settle();
  shot(u"social_add_connections"_s);
  tap(u"Cancel"_s);
  EXPECT_EQ(takeHeard(), u"200001");

  social().addConnection(with(kTwitter), this);
  settle();
  shot(u"social_connect_page"_s);
  fillInPage(u"Twitter"_s);
  // The connection is visible in the wrapper before takeHeard() is called, so the "connect 0"
  // event stays in the list and is read together with the removal.
  EXPECT_EQ(CCSharedSocialLoginWrapper().providers(), u"facebook,twitter");
  social().removeConnection(with(kFacebook), this);
  EXPECT_EQ(takeHeard(), u"connect 0, removeConnection 0");
  // Removing the network the user signed in with leaves the other connection in place.
  EXPECT_EQ(CCSharedSocialLoginWrapper().providers(), u"twitter");
}

TEST_F(SocialLoginTest, TheProviderPageLeadsToALogin) {
  social().showLoginUI({}, this);
  settle();
  // An address with this scheme is an instruction to the window around the page. The plus sign is
  // decoded, so the title reads "Pick one".
  sendBrowserTo(u"sociallogin://set_title/?title=Pick+one"_s);
  EXPECT_TRUE(shows(u"Pick one"_s));
  tap(u"Cancel"_s);
  EXPECT_EQ(takeHeard(), u"loaded, canceled");

  social().showLoginUI({}, this);
  settle();
  tap(u"Twitter"_s);
  fillInPage(u"Twitter"_s);
  // Sorting makes the check independent of whether the closing or the login is reported first.
  heard.sort();
  EXPECT_EQ(takeHeard(), u"closed, loaded, twitter");
}

TEST_F(SocialLoginTest, ThePagesKeepTheWindowAsTheScreenUnderThemTurnedIt) {
  // A minimal screen that asks for landscape, so that the window is already turned when the login
  // page opens over it.
  struct Sideways : ui::Screen {
    ui::Orientation orientation() const override { return ui::Orientation::LandscapeLeft; }
  };
  const auto sideways = std::make_shared<Sideways>();
  application->window().present(sideways);
  settle();
  ASSERT_EQ(application->window().orientation(), ui::Orientation::LandscapeLeft);
  // The pages are presented from this screen and must take over its orientation instead of turning
  // the window back.
  social().setViewController(sideways.get());
  social().showLoginUI({}, this);
  settle();
  EXPECT_TRUE(shows(u"Choose a network"_s));
  EXPECT_EQ(application->window().orientation(), ui::Orientation::LandscapeLeft);
}

TEST_F(SocialLoginTest, NothingElseDisturbsALoginUnderWay) {
  // A provider made of blanks is refused as a bad parameter before a login begins.
  social().login(with(u"  "_s), this);
  EXPECT_EQ(takeHeard(), u"login 400002");
  openLogin();
  tap(u"Facebook"_s);
  social().sendRequest(u"getUserInfo"_s, {}, this);
  EXPECT_EQ(takeHeard(), u"getUserInfo 403000");
  // The second round shows that refusing a login does not itself end the one under way; if it did,
  // the second attempt would be let in.
  for (int attempt = 0; attempt < 2; ++attempt) {
    social().login(with(kTwitter), this);
    EXPECT_EQ(takeHeard(), u"login 400002");
  }
  // Leaving the application and coming back must not cancel a login that is on a page inside it,
  // unlike one that was handed to the browser.
  platform::LifeCycle::shared().resignActive();
  platform::LifeCycle::shared().becomeActive();
  fillInPage(u"Facebook"_s);
  EXPECT_TRUE(isSignedIn());
}

TEST_F(SocialLoginTest, ALateEndOfALogoutSparesTheNextSession) {
  signInWith(u"Twitter"_s);
  // The first logout hangs while the user signs in again. The long wait gives it time to end late,
  // when it must not clear the session that has since taken its place.
  standin.server.faults().add("/social-identity/identity.logout", standin::Fault::Stall);
  sync::VLSession::session().logout();
  signInWith(u"Twitter"_s);
  wait(60);
  EXPECT_TRUE(social().getSession());
}

TEST_F(SocialLoginTest, FacebookCanAnswerFromTheBrowser) {
  platform::UrlGateway& gateway = platform::UrlGateway::shared();
  gateway.ownSchemes = {u"fb1"_s};
  gateway.browser = [](const QUrl&) { return true; };
  const QUrl answer(u"fb1://authorize#access_token="_s +
                    net::URLEncodedString(network().logIn(u"bo@example.com"_s, u"pw"_s)));
  // No login has been started yet, so the gateway declines the answer. The same address is
  // accepted further down, once a login is waiting for it.
  EXPECT_FALSE(gateway.receive(answer));
  const SocialObject params(
      {{u"provider"_s, kFacebook}, {u"facebookAppId"_s, "1"}, {u"facebookSSOFallback"_s, "safari"}});

  social().login(params, this);
  settle();
  // Only a return from elsewhere means that the user gave up in the browser; the window merely losing its focus does
  // not.
  for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
    QEvent event(type);
    QCoreApplication::sendEvent(&application->window(), &event);
  }
  // Becoming active without having resigned first is no return from elsewhere, so nothing is
  // reported. The full pair of calls below ends the login as canceled, with 200001.
  platform::LifeCycle::shared().becomeActive();
  EXPECT_EQ(takeHeard(), u"");
  platform::LifeCycle::shared().resignActive();
  platform::LifeCycle::shared().becomeActive();
  EXPECT_EQ(takeHeard(), u"login 200001");

  social().login(params, this);
  settle();
  EXPECT_TRUE(gateway.receive(answer, u"browser"_s));
  EXPECT_EQ(takeHeard(), u"login 0");
  // The answer names no expiration, so the login request must leave the parameter out instead of
  // sending a made-up value.
  EXPECT_FALSE(sent("login").back().query().contains(u"x_providerTokenExpiration"_s));
}

TEST_F(SocialLoginTest, ReportsFollowTheRulesAndHoldNoSecret) {
  // The rules are set at the service before the restart, so the relaunched application finds them
  // from the start.
  service().errorReportRules = {platform::Dictionary{{u"method"_s, "*"}, {u"error"_s, "0"}}};
  restart();
  social().sendRequest(u"getUserInfo"_s, {}, this);
  wait(1);
  signInWith(u"Twitter"_s);
  // This call carries the session secret among its own parameters, which makes it the one most
  // likely to leak it into a report.
  social().sendRequest(u"getUserInfo"_s, {}, this, {}, Proof::Secret);
  EXPECT_EQ(takeHeard(), u"getUserInfo 403000, getUserInfo 0");

  const auto& info = CCSharedSocialLoginWrapper().sessionInfo();
  const QStringList secrets{social().getSession()->accessToken, social().getSession()->secret,
                            info[u"authToken"_s].toText(), info[u"tokenSecret"_s].toText(), info[u"ticket"_s].toText()};
  ASSERT_EQ(sent("reportSDKError").size(), 3u);
  for (const standin::Request& report : sent("reportSDKError")) {
    const QString log = report.parameter(u"log"_s);
    // This proves that the log has content; an empty one would pass the checks for secrets below.
    // Each secret is looked for in its plain and its URL-encoded form, since parameters may be
    // logged either way.
    EXPECT_TRUE(log.contains(u"apiMethod: "));
    for (const QString& secret : secrets) {
      EXPECT_FALSE(log.contains(secret) || log.contains(net::URLEncodedString(secret))) << qPrintable(log);
    }
  }
}

}  // namespace

}  // namespace velora::social_login

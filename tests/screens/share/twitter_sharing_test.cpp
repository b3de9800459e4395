#include "services/twitter/run_tweets.h"
#include "share_test.h"

namespace velora::screens {
namespace {

class TwitterSharing : public ShareTest {
protected:
  void askToTweet() {
    tap(u"Share run"_s);
    tap(u"Post to Twitter"_s);
  }

  void expectFailure(const QString& text) {
    EXPECT_TRUE(shows(text)) << texts().join(u'\n').toStdString();
    tap(u"Dismiss"_s);
    EXPECT_FALSE(lastRun()->twitterEndOfRunID.isSet());
  }
};

TEST_F(TwitterSharing, ByHandThroughTheLoginPageAndThenAutomaticallyAfterFacebook) {
  goForARun();
  askToTweet();
  fillInTwitterPage();
  tap(u"Send"_s);
  ASSERT_EQ(tweets().size(), 1U);
  EXPECT_EQ(lastRun()->twitterEndOfRunID(), tweets().front()[u"id"_s].toText());
  wait(1);
  shot(u"share-offer-twitter"_s);
  tap(u"Auto-Share on Twitter"_s);
  EXPECT_TRUE(shows(u"Share run on Facebook"_s));
  tap(u"Done"_s);

  connectFacebookUser();
  model::setFacebookAutoShare(true);
  startRun();
  endRunAfter(400);
  EXPECT_EQ(tweets().size(), 1U);
  tap(u"Post"_s);
  wait(2);
  EXPECT_EQ(tweets().size(), 2U);
  EXPECT_EQ(network().posts().size(), 1U);
  EXPECT_TRUE(shows(u"Route Info"_s) && !shows(u"Tweet this run"_s) && !shows(u"Share run"_s));
}

TEST_F(TwitterSharing, EachFailureHasItsAlertAndLeavesTheRunUnshared) {
  goForARun();
  askToTweet();
  tap(u"Cancel"_s);
  wait(2);
  EXPECT_FALSE(twitterEngine().isAuthorized());

  connectTwitter();
  askToTweet();
  failNext("/twitter");
  tap(u"Send"_s);
  expectFailure(u"Twitter is not responding."_s);

  twitterSite().network().tweet(u"ada"_s, twitter::twitterPostForWorkout(*lastRun()));
  askToTweet();
  tap(u"Send"_s);
  expectFailure(u"Post already sent to Twitter."_s);

  twitterSite().network().revokeAll();
  askToTweet();
  tap(u"Send"_s);
  expectFailure(u"Your request could not go through."_s);
}

TEST_F(TwitterSharing, TheSettingsConnectAndDisconnect) {
  model::setTwitterAutoShare(true);
  connectFacebookUser();
  openShareSettings();
  EXPECT_FALSE(defaults().boolean(model::kUDTwitterAutoShare));
  // Both networks' rows have the same titles, which a screen reader that meets one alone hears with whose it is.
  EXPECT_THAT(readerNames(QAccessible::ListItem),
              testing::IsSupersetOf({u"Disconnect from Facebook"_s, u"Auto-Share on Facebook"_s,
                                     u"Connect to Twitter"_s, u"Auto-Share on Twitter"_s}));
  EXPECT_THAT(readerNames(QAccessible::CheckBox),
              testing::IsSupersetOf({u"Auto-Share on Facebook"_s, u"Auto-Share on Twitter"_s}));
  tap(u"Disconnect"_s);
  tap(u"Cancel"_s);
  tap(u"Connect"_s);
  fillInTwitterPage();
  EXPECT_TRUE(shows(u"Share on Twitter as: ada"_s));

  model::setTwitterAutoShare(true);
  connector().logout();
  back();
  tap(u"Share Settings"_s);
  tap(u"Disconnect"_s);
  tap(u"Disconnect Twitter"_s);
  EXPECT_FALSE(twitterEngine().isAuthorized() || defaults().boolean(model::kUDTwitterAutoShare));
}

}  // namespace
}  // namespace velora::screens

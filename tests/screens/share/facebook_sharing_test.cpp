#include "screens/share/composer/facebook_message_controller.h"
#include "screens/share/share_controller.h"
#include "services/facebook/post_texts.h"
#include "services/sync/session.h"
#include "share_test.h"
#include "ui/controls/label.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {
namespace {

using FacebookSharing = ShareTest;

TEST_F(FacebookSharing, ByHandThroughTheLoginPageAndThenAutomatically) {
  goForARun();
  openComposer();
  fillInLoginPage();
  tap(u"Add a message (optional)"_s);
  type(u"Hills all the way"_s);
  tap(u"Tag Friends"_s);
  const auto friends = network().friendsOf(model::facebookId().toLongLong());
  const QString name = network().person(friends.front())[u"name"_s].toText();
  tap(name);
  // A long name shrinks and is cut short inside the row, clear of the checkmark, rather than running under it.
  const auto* row = find<ui::Label>(u"friendName"_s);
  ASSERT_NE(row, nullptr);
  EXPECT_LE(row->geometry().right(), row->parentWidget()->width());
  shot(u"share-friends"_s);
  tap(u"Done"_s);
  EXPECT_TRUE(shows(name));
  shot(u"share-composer"_s);
  tap(u"Post"_s);
  ASSERT_EQ(network().posts().size(), 1U);
  EXPECT_EQ(network().post(lastRun()->facebookEndOfRunID())[u"message"_s].toText(), u"Hills all the way"_s);

  shot(u"share-offer"_s);
  tap(u"Auto-Share on Facebook"_s);
  EXPECT_TRUE(shows(u"Tweet this run"_s));
  tap(u"Done"_s);
  goForARun();
  tap(u"Post"_s);
  EXPECT_EQ(network().posts().size(), 2U);
  EXPECT_TRUE(shows(u"Tweet this run"_s));
}

TEST_F(FacebookSharing, ACancelledSignInAServerErrorAndARevokedTokenLeaveTheRunUnshared) {
  goForARun();
  openComposer();
  tap(u"Close"_s);
  EXPECT_FALSE(showsLoginPage());

  connectFacebookUser();
  openComposer();
  failNext("/facebook-graph/");
  tap(u"Tag Friends"_s);
  EXPECT_TRUE(shows(u"Your friends could not be loaded."_s));
  tap(u"Cancel"_s);
  failNext("/facebook-graph/");
  tap(u"Post"_s);

  network().revokeAll();
  openComposer();
  tap(u"Post"_s);
  EXPECT_TRUE(showsLoginPage());
  tap(u"Don't Allow"_s);
  EXPECT_TRUE(shows(u"Share run"_s));
  EXPECT_TRUE(network().posts().empty());
  EXPECT_FALSE(lastRun()->facebookEndOfRunID.isSet() || defaults().boolean(model::kUDFacebookAutoShareShown));
}

TEST_F(FacebookSharing, TheMapNeedsAnAccountAnUploadAndTheServicesWord) {
  const auto mapIsOn = [this] {
    EXPECT_EQ(shows(u"I have opted to share"_s), defaults().boolean(model::kUDFacebookMapSharingOn));
    EXPECT_TRUE(find(u"mapSwitch"_s)->isVisible() && find(u"postButton"_s)->isEnabled());
    return shows(u"I have opted to share"_s);
  };
  const QByteArray audit = "/account/maps/v1.0/me/running/social";
  signIn();
  sync::VLSession::session().logout();
  connectFacebookUser();
  goForARun();
  openComposer();
  // A screen reader hears "Share Map" from the switch alone, not again from the text beside it.
  EXPECT_THAT(readerNames(QAccessible::CheckBox), testing::Contains(u"Share Map"_s));
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"Share Map"_s)));
  tap(u"mapSwitch"_s);
  tap(u"Cancel"_s);
  EXPECT_FALSE(mapIsOn());

  tap(u"mapSwitch"_s);
  tap(u"OK"_s);
  tap(u"Log In with Email"_s);
  fillInLoginPage();
  EXPECT_TRUE(mapIsOn());
  EXPECT_TRUE(lastRun()->synced());
  shot(u"share-composer-map"_s);

  failNext(audit);
  tap(u"mapSwitch"_s);
  tap(u"OK"_s);
  EXPECT_TRUE(mapIsOn());

  failNext(audit);
  tap(u"Post"_s);
  EXPECT_TRUE(shows(u"Something went wrong when sharing the map"_s));
  tap(u"OK"_s);
  EXPECT_TRUE(network().posts().empty());

  openComposer();
  tap(u"Post"_s);
  EXPECT_EQ(network().post(lastRun()->facebookEndOfRunID())[u"name"_s].toText(),
            facebook::facebookPostString(facebook::PostString::EndOfRunNameWithMap));
}

TEST_F(FacebookSharing, ThePlainComposerPostsItsMessage) {
  connectFacebookUser();
  goForARun();
  ShareController share(lastRun());
  Routes::shared().tabBarController().present(std::make_shared<FacebookMessageController>(lastRun(), &share));
  settle();
  tap(u"Message"_s);
  type(u"Windy"_s);
  pressKey(Qt::Key_Return);
  shot(u"share-plain-composer"_s);
  tap(u"Post to Facebook"_s);
  EXPECT_EQ(network().post(lastRun()->facebookEndOfRunID())[u"message"_s].toText(), u"Windy"_s);
}

TEST_F(FacebookSharing, FriendsCheerInMidRunAndAppearOnTheCheersScreen) {
  defaults().set(model::kUDCheersInstructionsShown, false);
  tap(u"Start a New Run"_s);
  tap(u"Basic"_s);
  shot(u"share-instructions"_s);
  tap(u"Continue"_s);
  tap(u"Get Cheers"_s);
  tap(u"Close"_s);
  EXPECT_FALSE(defaults().boolean(model::kUDFacebookCheer));
  tap(u"Get Cheers"_s);
  fillInLoginPage();
  shot(u"share-setup"_s);
  tap(u"Continue"_s);
  wait(5);
  tap(u"Start"_s);
  wait(60);
  ASSERT_EQ(network().posts().size(), 1U);
  EXPECT_FALSE(hasPlayed(u"generic_cheer"_s));

  const QString post = network().posts().front()[u"id"_s].toText();
  network().setLiked(post, u"Grace Hill"_s);
  network().comment(post, u"Tom Brook"_s, u"Keep going, the last climb is nothing after what you did last week!"_s);
  endRunAfter(300);
  EXPECT_TRUE(hasPlayed(u"generic_cheer"_s));
  tap(u"Post"_s);
  lastRun()->praiseType = 1;
  lastRun()->praiseTalent = u"Mira"_s;
  tap(u"cheerButton"_s);
  EXPECT_TRUE(shows(u"2 friends have cheered you on."_s) && shows(u"Grace Hill"_s) && shows(u"Keep going"_s));
  EXPECT_TRUE(shows(u"Mira Vantone"_s));
  shot(u"share-cheers"_s);
}

TEST_F(FacebookSharing, AutoShareStaysOnOnlyWithASignIn) {
  openShareSettings();
  const auto tapFirstSwitch = [this] { tapAt({160, 170}); };
  tapFirstSwitch();
  tap(u"Close"_s);
  EXPECT_FALSE(defaults().boolean(model::kUDFacebookAutoShare));

  tapFirstSwitch();
  fillInLoginPage();
  EXPECT_TRUE(shows(u"Share on Facebook as: Ada"_s) && defaults().boolean(model::kUDFacebookAutoShare));
  shot(u"share-settings"_s);
  tap(u"Disconnect"_s);
  tap(u"Disconnect Facebook"_s);
  EXPECT_FALSE(connector().isSessionValid() || defaults().boolean(model::kUDFacebookAutoShare));

  platform::HardwareServices::fireEvent(u"offline"_s);
  settle();
  tapFirstSwitch();
  EXPECT_TRUE(shows(u"Not Connected"_s));
  EXPECT_FALSE(defaults().boolean(model::kUDFacebookAutoShare));
}

}  // namespace
}  // namespace velora::screens

#include "screens/routes.h"
#include "screens/tag/entry/tag_check_invites_controller.h"
#include "support/app/tag_test.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {
namespace {

using model::VLTagMode;

class TagEntryTest : public test::TagTest {
protected:
  /// Leaves Ada's phone in hand, and answers the game's id.
  QString inviteBob() {
    become(u"bob"_s);
    become(u"ada"_s);
    return post(draft(VLTagMode::Distance, {u"bob@example.com"_s}));
  }

  void searchFor(const QString& email) {
    tap(u"mailTextField"_s);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    type(email);
    tap(u"Find your invite"_s);
  }

  void expectAlert(const QString& title) {
    EXPECT_TRUE(shows(title)) << title.toStdString();
    tap(u"OK"_s);
    EXPECT_FALSE(shows(u"Checking Invite..."_s));
  }
};

TEST_F(TagEntryTest, AnInvitationIsFoundByItsAddressAndLeadsThroughTheLogin) {
  inviteBob();
  switchToPhone(u"new"_s);
  auto action = TagCheckInvitesController::InviteAction::None;
  Routes::shared().tabBarController().present(
      std::make_shared<TagCheckInvitesController>([&](auto taken) { action = taken; }));
  settle();
  shot(u"tag-entry"_s);

  searchFor(u"bob"_s);
  expectAlert(u"Invalid Email"_s);
  EXPECT_TRUE(standin.server.received("/velora/velora/v2/services/tag/get_invites").empty());
  searchFor(u"cy@example.com"_s);
  expectAlert(u"No invitations"_s);
  standin.server.faults().add("/velora/velora/v2/services/tag", standin::Fault::ServerError, 1);
  searchFor(u"Bob@example.com"_s);
  expectAlert(u"Network Error"_s);

  tap(u"Find your invite"_s);
  ASSERT_TRUE(shows(u"Invite found"_s));
  shot(u"tag-invite-found"_s);
  tap(u"Cancel"_s);
  tap(u"Find your invite"_s);
  tap(u"Log In with Email"_s);
  type(kPassword.toString());
  tap(u"submitButton"_s);
  EXPECT_EQ(action, TagCheckInvitesController::InviteAction::FindInvite);
  EXPECT_FALSE(shows(u"Tag Invites"_s));
}

TEST_F(TagEntryTest, TheDoorGivesWayToTheGamesWhenAnUnlockedKeyringSignsTheRunnerBackIn) {
  become(u"ada"_s);
  restartWithTheKeyringLocked();
  tap(u"Outrun Your Friends"_s);
  ASSERT_TRUE(shows(u"Find your invite"_s));

  unlockTheKeyring();
  EXPECT_FALSE(shows(u"Find your invite"_s)) << "the door asks a runner who is signed in to sign in";
  EXPECT_TRUE(shows(u"Play Tag"_s));
}

TEST_F(TagEntryTest, HomeTellsTheLoserWhatTheOthersSayUntilSignOut) {
  const QString id = inviteBob();
  uploadRun(id, 5000, 1500);
  tag::postTrashTalk(fetch(id), u"Slow & steady, Bob?"_s, *this);
  answers();
  become(u"bob"_s);
  tap(u"Home"_s);
  EXPECT_FALSE(shows(u"Slow & steady"_s));
  uploadRun(id, 1000, 300);
  wait(21);
  EXPECT_TRUE(shows(u"Slow & steady, Bob?"_s));
  shot(u"tag-home-banner"_s);

  tap(u"Settings"_s);
  sync::VLSession::session().logout();
  tap(u"Home"_s);
  EXPECT_FALSE(shows(u"Slow & steady"_s));
}

TEST_F(TagEntryTest, AboutShowsHowToPlay) {
  launch();
  tap(u"Settings"_s);
  tap(u"About"_s);
  tap(u"Velora Tag Introduction"_s);
  int page = 0;
  for (const QString& title : {u"Intro"_s, u"Setting Up a Game"_s, u"Being IT"_s}) {
    EXPECT_TRUE(shows(title));
    shot(u"tag-how-to-%1"_s.arg(page));
    if (++page < 3) {
      tap(u"Next page"_s);
    }
  }
  tap(u"Close"_s);
  EXPECT_TRUE(shows(u"Privacy Policy"_s));
}

}  // namespace
}  // namespace velora::screens

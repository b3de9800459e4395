/*
 * Checks which page names and variables the application reports while a person moves through it.
 * Tests tap through screens or sync runs, then read back the /analytics requests that the test
 * server has received. pages() gives the names in order of arrival, and sentWith() one variable of
 * one page. IsSupersetOf ignores order and further pages, while ElementsAre demands the exact
 * sequence.
 */
#include "model/settings/settings_keys.h"
#include "screens/routes.h"
#include "services/sync/run_synchronizer.h"
#include "support/app/tag_test.h"

namespace velora::app {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class PageViews : public test::TagTest {
protected:
  /// The pages that the stand-in has been told of, without their common prefix.
  std::vector<std::string> pages() const {
    std::vector<std::string> names;
    for (const standin::Request& hit : standin.server.received("/analytics")) {
      // Cuts only up to the first separator, so a name such as prefix>run_setup>type becomes
      // run_setup>type.
      names.push_back(hit.query().value(u"pageName"_s).section(u'>', 1).toStdString());
    }
    return names;
  }

  /// A variable of the latest hit for that page.
  QString sentWith(const QString& page, const QString& key) const {
    QString value;
    for (const standin::Request& hit : standin.server.received("/analytics")) {
      if (hit.query().value(u"pageName"_s) == u"Zumtra>"_s + page) {
        // Later hits overwrite earlier ones. The result stays empty when the page was never sent
        // or the hit lacks the key.
        value = hit.query().value(key);
      }
    }
    return value;
  }
};

TEST_F(PageViews, FollowARunFromHomeToItsSummary) {
  launch();
  for (const QString& button : {u"Start a New Run"_s, u"Basic"_s, u"Continue"_s, u"Start"_s}) {
    tap(button);
  }
  wait(60);
  tap(u"Pause"_s);
  tap(u"End Workout"_s);
  wait(3);
  EXPECT_THAT(pages(),
              IsSupersetOf({"home", "run_setup>type", "run_setup", "go_run", "start_run", "end_run", "summary"}));
  EXPECT_EQ(sentWith(u"go_run"_s, u"c4"_s), u"basic"_s);
  EXPECT_EQ(sentWith(u"go_run"_s, u"c14"_s), u"US"_s);
  EXPECT_EQ(sentWith(u"start_run"_s, u"c4"_s), u""_s);
  EXPECT_EQ(sentWith(u"start_run"_s, u"v4"_s), u"not logged in"_s);
}

TEST_F(PageViews, NameTheNetworkOfASignInAndThenTheMember) {
  launchAsInstalled();
  tap(u"Facebook"_s);
  tap(u"Email"_s);
  type(u"ada@example.com"_s);
  tap(u"Password"_s);
  type(kPassword.toString());
  tap(u"Log In"_s);
  wait(2);
  tap(u"Settings"_s);
  EXPECT_THAT(pages(), IsSupersetOf({"login", "login_facebook_connect", "login_facebook_connect_success"}));
  // Views sent after the sign-in carry the member's ID, whereas the run from home above expects
  // "not logged in".
  EXPECT_EQ(sentWith(u"settings"_s, u"v4"_s), u"logged in"_s);
  EXPECT_EQ(sentWith(u"settings"_s, u"c50"_s), sync::VLSession::session().veloraId());
}

TEST_F(PageViews, TellWhetherATagRunWasLongEnough) {
  become(u"ada"_s);
  const Game game = draft(model::VLTagMode::LastToRun, {u"bob@example.com"_s});
  // The two distances lie on either side of this goal: 1000 m gives the verdict no, and 3000 m
  // gives yes.
  game->goal = 2000;
  for (const double meters : {1000, 3000}) {
    const auto run = model::Workout::create();
    // The distance doubles as seconds here, which gives the two runs different dates in the past.
    run->date = loop.now() - meters;
    run->distance = meters;
    run->duration = 600;
    run->challenge = game;
    sync::RunSynchronizer::sharedSynchronizer().syncWorkout(run);
    // Lets the verdict of one run arrive before the next is synced, since their order is checked
    // below.
    wait(5);
  }
  std::vector<std::string> verdicts = pages();
  std::erase_if(verdicts, [](const std::string& page) { return !page.starts_with("end_run>"); });
  EXPECT_THAT(verdicts, ElementsAre("end_run>tag_min_dist_met_no", "end_run>tag_min_dist_met_yes"));
}

TEST_F(PageViews, FollowTheSetUpOfAGameWithAFriend) {
  // Both accounts must exist before they can be made friends, and ada comes last because the game
  // is set up as ada.
  become(u"bob"_s);
  become(u"ada"_s);
  standin::MemberDirectory& members = standin.server.service<standin::AccountService>(u"account"_s).members();
  members.befriend(members.find(u"screenName"_s, u"ada"_s), members.find(u"screenName"_s, u"bob"_s));
  platform::UserDefaults::standard().set(model::kUDUserProfileAppeared, true);
  for (const QString& text :
       {u"Home"_s, u"Outrun Your Friends"_s, u"Start a New Game"_s, u"Distance"_s, u"Velora"_s, u"bob"_s, u"Done"_s}) {
    tap(text);
  }
  EXPECT_THAT(pages(), IsSupersetOf({"tag>manager", "tag_setup>type", "tag_setup>type_distance",
                                     "tag_setup>invite>selector>velora", "tag_setup>invite>selector>velora_add"}));
}

TEST_F(PageViews, FollowAGameItsCommentsAndTheTour) {
  become(u"bob"_s);
  become(u"ada"_s);
  const QString id = post(draft(model::VLTagMode::Time, {u"bob@example.com"_s}));
  screens::Routes::shared().openChallengeWithID(id.toLongLong());
  settle();
  tap(u"Comments"_s);
  tap(u"Game info"_s);
  // Opening the introduction reports the first tour page, and "Next page" reports the second.
  for (const QString& text :
       {u"2 Friends"_s, u"Settings"_s, u"About"_s, u"Velora Tag Introduction"_s, u"Next page"_s}) {
    tap(text);
  }
  EXPECT_THAT(pages(), IsSupersetOf({"tag>game_detail", "tag>comments", "tag>invitation_list",
                                     "tag_setup>type>how_to_play", "tag>tour>1>intro", "tag>tour>2>setting_up"}));
}

}  // namespace
}  // namespace velora::app

/*
 * Checks the Home screen: its totals, the tour, the rolling distance label and the tag banner.
 * Totals combine the service's figures, put straight into the settings, with the runs on the
 * device. Home takes up changed figures when it is shown again, when a sync completes or when the
 * session comes back, so the tests bring about one of these before they look. Where timing
 * matters, the clock is moved by hand.
 */
#include "home_test.h"
#include "model/records/challenge.h"
#include "model/records/message.h"
#include "screens/home/home_controller.h"
#include "screens/home/spinning_label.h"
#include "screens/home/tag_banner.h"
#include "screens/routes.h"
#include "services/sync/sync_notifications.h"
#include "ui/shell/tab_screen.h"

namespace velora::test {
namespace {

using screens::HomeTotals;
using screens::Routes;
using screens::SpinningLabel;
using testing::IsSupersetOf;

// Needs the launched app, since the static_cast relies on the first tab holding a navigation stack
// with Home in it.
screens::HomeController& home() {
  auto& stack = static_cast<ui::NavigationStack&>(*Routes::shared().tabBarController().tab(0).screen);
  return *stack.find<screens::HomeController>();
}

TEST_F(HomeTest, TotalsAreTheServicesAndWhatItLacksOrElseTheDevices) {
  launch();
  addRun(8000, 2400);
  // Only a run that was not uploaded is added to the service's total, or else it would count
  // twice: 100000 + 5000 = 105000 m. Its time is added as well, and 37800 s over 105 km makes
  // 6'00".
  addRun(5000, 1500)->serviceID = model::Workout::kNotUploaded;
  defaults().set(model::kUDServerDistanceTotal, 100000);
  defaults().set(model::kUDServerDurationTotal, 36300);
  defaults().set(model::kUDServerRuns, 12);
  HomeTotals totals = HomeTotals::current();
  EXPECT_EQ(totals.distance, 105000);
  EXPECT_EQ(totals.paceText(), u"6'00\""_s);
  EXPECT_EQ(totals.runs, 2) << "the service's count is for those signed in";

  defaults().set(model::KUDServerAveragePace, 4.0);
  // Despite its name the key holds a speed: 4 m/s is 250 s per kilometer, or 4'10". When set, it
  // goes before the pace worked out from the totals.
  EXPECT_EQ(HomeTotals::current().paceText(), u"4'10\""_s);

  model::Workout::lastWorkout()->serviceID = 2;
  defaults().set(model::kUDServerDistanceTotal, 0);
  // Without a distance from the service, the device's own runs are added up: 8000 + 5000.
  EXPECT_EQ(HomeTotals::current().distance, 13000);
}

TEST_F(HomeTest, ACountOfRunsAsLargeAsTheServiceCanSayStaysAtItsLargest) {
  launch();
  signIn();
  addRun(5000, 1500)->serviceID = model::Workout::kNotUploaded;
  defaults().set(model::kUDServerRuns, std::numeric_limits<int>::max());
  // One run waits to be uploaded and would be added to the count. That sum does not fit an int, so
  // the count has to stop at the maximum.
  EXPECT_EQ(HomeTotals::current().runs, std::numeric_limits<int>::max());
}

TEST_F(HomeTest, ShowsTheServicesCountOnceAnUnlockedKeyringGivesTheSessionBack) {
  launch();
  signIn();
  addRun(5000, 1500);
  defaults().set(model::kUDServerRuns, 12);
  restartWithTheKeyringLocked();
  // Asserted first, so that the 12 below can only come from the unlocking. Nothing is tapped in
  // between; Home has to refresh itself.
  ASSERT_EQ(find<ui::Label>(u"workoutCountLabel"_s)->text(), u"1"_s) << "the device's count, for nobody is signed in";

  unlockTheKeyring();
  EXPECT_EQ(find<ui::Label>(u"workoutCountLabel"_s)->text(), u"12"_s)
      << "Home is shown, and shows the account's count at once";
}

TEST_F(HomeTest, ShowsTheTotalsOfANewRunnerAndOfAVeteran) {
  addRun(12349, 3599);
  launch();
  // 12349 m is cut to 12.34, not rounded, and 3599 s over that distance gives 291 s, or 4'51".
  EXPECT_THAT(texts(), IsSupersetOf({u"12.34 km"_s, u"YOUR TOTAL KILOMETERS"_s, u"59:59"_s, u"4'51\""_s, u"864"_s}));
  EXPECT_FALSE(shows(u"Take the Tour"_s));
  shot(u"home"_s);

  addRun(4321000, 1600000);
  // Going to another tab and back makes Home read its totals again. Both runs make 4333349 m,
  // shown without decimals.
  tap(u"History"_s);
  tap(u"Home"_s);
  EXPECT_TRUE(shows(u"4333 km"_s));
  // Some 445 hours make a long text, which must still end before the icon of the next figure.
  EXPECT_LT(find(u"durationLabel"_s)->frame().right(), find(u"caloriesIcon"_s)->frame().left());
  EXPECT_LT(find(u"paceLabel"_s)->frame().right(), find(u"durationIcon"_s)->frame().left());
  shot(u"home_veteran"_s);
}

TEST_F(HomeTest, AScreenReaderReadsEachTotalWithItsCaption) {
  addRun(12349, 3599);
  launch();
  const QStringList labels = readerNames(QAccessible::StaticText);
  const auto at = [&](const QString& name) { return labels.indexOf(name); };
  // Checked first because a missing name has the index -1, which would pass the comparison after
  // it.
  EXPECT_GE(at(u"RUNS 1"_s), 0) << labels.join(u" | "_s).toStdString();
  EXPECT_LT(at(u"RUNS 1"_s), at(u"AVG PACE 4'51\""_s));
  EXPECT_LT(at(u"AVG PACE 4'51\""_s), at(u"DURATION 59:59"_s));
  EXPECT_LT(at(u"DURATION 59:59"_s), at(u"CALORIES 864"_s));
  EXPECT_GE(at(u"YOUR TOTAL KILOMETERS 12.34 km"_s), 0) << labels.join(u" | "_s).toStdString();
  for (const QString& caption : {u"RUNS"_s, u"AVG PACE"_s, u"DURATION"_s, u"CALORIES"_s, u"1"_s, u"59:59"_s,
                                 u"12.34 km"_s, u"YOUR TOTAL KILOMETERS"_s}) {
    EXPECT_EQ(at(caption), -1) << caption.toStdString() << " is read alone";
  }
}

// The pages beside the one in sight are made ahead and lie off the screen: a screen reader meets only the shown one,
// and its count once, on the dots that turn the pages.
TEST_F(HomeTest, AScreenReaderReadsOnlyTheTourPageInSight) {
  launch();
  tap(u"Take the Tour"_s);
  // Collects the names of texts, buttons and sliders together, so a page's count is found
  // whichever kind of control carries it.
  const auto read = [this] {
    return readerNames(QAccessible::StaticText) + readerNames(QAccessible::Button) + readerNames(QAccessible::Slider);
  };
  for (const auto& [title, count, next] : {std::tuple{u"Run Anywhere"_s, u"1 of 8"_s, u"Map Your Route"_s},
                                           {u"Map Your Route"_s, u"2 of 8"_s, u"Get Cheered On"_s}}) {
    const QStringList names = read();
    EXPECT_THAT(names, IsSupersetOf({title, u"Page "_s + count})) << names.join(u" | "_s).toStdString();
    EXPECT_EQ(names.count(u"Close"_s), 1) << names.join(u" | "_s).toStdString();
    // Neither the next page's title nor a piece of the count may be read by itself: on the first
    // page "of 8", "1 of 8" and "1".
    for (const QString& apart : {next, u"of 8"_s, count, count.left(1)}) {
      EXPECT_FALSE(names.contains(apart)) << apart.toStdString() << " is read";
    }
    tap(u"Next page"_s);
  }
  // The loop has turned two pages, so this title now belongs to the page before the one in sight.
  EXPECT_FALSE(read().contains(u"Map Your Route"_s)) << "the page left behind is off the screen";
  tap(u"Close"_s);
}

TEST_F(HomeTest, TheTotalWaitsForTheSummaryAndThenRollsUp) {
  addRun(5000, 1500);
  launch();
  tap(u"History"_s);
  addRun(7340, 2400);
  // While a summary is still to come, Home must keep the old total, though the new run is already
  // stored.
  home().setPostRun(screens::PostRun::ShowSummary);
  tap(u"Home"_s);
  EXPECT_TRUE(shows(u"5.00 km"_s));

  tap(u"History"_s);
  Routes::shared().popHome();
  // Returning through popHome starts the roll. After 1.2 s it is still under way, and after 3.2 s
  // it has ended at 5000 + 7340 = 12340 m.
  loop.advance(1.2);
  const auto* total = find<SpinningLabel>(u"distanceLabel"_s);
  EXPECT_TRUE(total->animating());
  shot(u"home_rolling"_s);
  loop.advance(2);
  EXPECT_FALSE(total->animating());
  EXPECT_TRUE(shows(u"12.34 km"_s));
}

class GermanHomeTest : public HomeTest {
protected:
  GermanHomeTest() : HomeTest({.locale = u"de_DE"_s}) {}
};

TEST_F(GermanHomeTest, APullRollsTheTotalUpAcrossADecimalComma) {
  addRun(5000, 1500);
  launch();
  defaults().set(model::kUDServerDistanceTotal, 42195);
  platform::NotificationCenter::defaultCenter().post(sync::kVLNotificationServerSyncDidComplete);
  EXPECT_TRUE(find<SpinningLabel>(u"distanceLabel"_s)->animating());
  // text() already gives the final value while the label is still rolling. It is 42195 m cut to
  // two decimals, and the uploaded run is not added to it.
  EXPECT_EQ(find<SpinningLabel>(u"distanceLabel"_s)->text(), u"42,19"_s);
}

TEST_F(HomeTest, TheBannerGoesRoundTheCommentsWhileHomeIsShown) {
  addRun(5000, 1500);
  // The banner lives on what an earlier launch has stored.
  defaults().set(model::kUDmessageIds, platform::Array());
  defaults().set(model::kUDlastITDate, platform::Date::now());
  // With the tag service answering with errors, being IT has to come from the date stored above.
  standin.server.faults().add("/velora/velora/v2/services/tag", standin::Fault::ServerError);
  launch();
  signIn();
  screens::TagBanner::Messages comments;
  for (const QString& text : {u"Slowpoke"_s, u"Catch me &amp; win"_s}) {
    // The IDs count from 1, as each is taken before its message is added to the list.
    comments.push_back(model::Message::getMessageForID(QString::number(comments.size() + 1)));
    comments.back()->messageString = text;
  }
  // Only the second comment belongs to a game, so a tap can open game 9 only while that comment is
  // shown.
  comments[1]->challenge = model::Challenge::getChallengeForID(u"9"_s);
  tap(u"History"_s);
  tap(u"Home"_s);
  EXPECT_TRUE(shows(u"You are IT!"_s));
  EXPECT_FALSE(shows(u"Give Every Run a Boost"_s));

  auto& banner = *find<screens::TagBanner>(u"trashButton"_s);
  int refreshes = 0;
  qint64 opened = 0;
  // The hooks replace the banner's own sources and hold references to locals, so they serve only
  // within this test.
  banner.messages = [&] { return comments; };
  banner.refreshMessages = [&] { ++refreshes; };
  banner.onOpenGame = [&](const auto& game) { opened = game->serviceID(); };
  // The banner may be at another comment when the hooks take hold, so it gets up to two turns of
  // five seconds.
  for (int step = 0; step < 2 && !shows(u"Catch me & win"_s); ++step) {
    wait(5);
  }
  shot(u"home_it"_s);
  tap(u"trashButton"_s);
  EXPECT_EQ(opened, 9);
  refreshes = 0;
  wait(30);
  // Two refreshes in 30 seconds come to one every 15. On another tab the same 30 seconds add none,
  // so the banner rests while Home is out of sight.
  EXPECT_EQ(refreshes, 2);
  tap(u"History"_s);
  wait(30);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(HomeTest, TheSetUpNamesTheGameThatItIsFor) {
  launch();
  const auto game = model::Challenge::getChallengeForID(u"9"_s);
  game->typeOfChallenge = model::VLTagMode::Time;
  // Building the set-up for a game also writes the workout mode into the settings, here TagTime
  // for a game of the type Time.
  home().navigationStack()->push(Routes::shared().makeWorkoutsController(game));
  settle();
  EXPECT_EQ(model::currentWorkoutMode(), model::VLWorkoutMode::TagTime);
  EXPECT_THAT(texts(), IsSupersetOf({u"Run Setup"_s, game->textChallengeName(), game->textChallengeDescription()}));
  shot(u"setup_tag"_s);
}

}  // namespace
}  // namespace velora::test

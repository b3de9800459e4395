/*
 * Runs the two summary designs, RunSummaryController and RunSummaryViewController, inside the
 * launched app, and checks a few plain functions directly. Most tests either make a run with
 * runFor or open one built by storedRun, then tap by caption or object name and look at what is
 * shown, spoken and offered to a screen reader. Settings written through defaults() steer what the
 * summary offers, so they are mostly set before the run begins. Speech is checked through
 * spoken(), which empties as it is read, so the place of each call matters. Tests that call
 * switchToPhone check what reached the service, since the second phone has recorded nothing
 * itself.
 */
#include "summary_test.h"

#include "model/records/challenge.h"
#include "screens/history/summary/run_summary_controller.h"
#include "screens/history/summary/run_summary_view_controller.h"
#include "screens/map/velora_map_view.h"
#include "services/facebook/run_posts.h"
#include "services/sync/run_detail_request.h"
#include "services/sync/run_synchronizer.h"
#include "support/paths.h"
#include "ui/controls/button.h"
#include "ui/scroll/scroll_view.h"

namespace velora::screens {
namespace {

using model::Workout;
using testing::ElementsAre;

/// The list that scrolls what a screen reader finds here.
ui::ScrollView* listAround(const QAccessibleInterface& node) {
  // The walk starts at the node's own widget and goes up through its parents. A node without a
  // widget, or one outside a ScrollView, gives nullptr, which the callers assert against.
  for (QWidget* above = qobject_cast<QWidget*>(node.object()); above; above = above->parentWidget()) {
    if (auto* list = dynamic_cast<ui::ScrollView*>(above)) {
      return list;
    }
  }
  return nullptr;
}

// These functions need no app, so this test does without the fixture. The vectors are compared
// whole, which checks the order of the rows as well as their presence.
TEST(SummaryRows, FollowTheRunAndTheSession) {
  using enum VLRunSummaryRow;
  // Facts left out of a case take their defaults. Share goes only when the run is posted to both
  // networks: the second case, with Facebook alone, keeps it, and the third drops it. A runner who
  // is logged in gets WebSite only when webSiteAvailable is set, which is why the third case lacks
  // it.
  const std::pair<SummaryFacts, std::vector<VLRunSummaryRow>> cases[] = {
      {{.canStartTagGame = true, .hasRoute = true, .canCalibrate = true},
       {TagGame, Share, WebSite, RouteMap, TagRun, Calibrate}},
      {{.postedToFacebook = true, .loggedIn = true, .webSiteAvailable = true}, {Share, TagRun, WebSite}},
      {{.postedToFacebook = true, .postedToTwitter = true, .loggedIn = true}, {TagRun}},
  };
  for (const auto& [facts, rows] : cases) {
    EXPECT_EQ(summaryRows(facts), rows);
  }
  using Row = GroupedSummaryRow;
  // The outer matcher stands for sections and the inner ones for the rows in each, so a row that
  // moves to another section fails here too.
  EXPECT_THAT(groupedSummaryRows({.facebookAutoShare = true, .twitterAutoShare = true}),
              ElementsAre(ElementsAre(Row::Tags), ElementsAre(Row::FacebookFriends, Row::ShareMap)));
}

// The recording ID is given path separators, so a file name that drew on it would differ from the
// expected one. Only a positive service ID yields a name: 42 gives workoutDetails-42.json, while 0
// and -1 give an empty string.
TEST_F(SummaryTest, OnlyDigitsReachTheNameOfTheDetailFile) {
  const auto run = storedRun();
  run->recordingID = u"/../../Library/x"_s;
  // The first entry spells out the pair's type, and the braced ones after it take that type over.
  // Without it the list would have no type to deduce.
  for (const auto& [id, name] : {std::pair{42, u"workoutDetails-42.json"_s}, {0, {}}, {-1, {}}}) {
    run->serviceID = id;
    EXPECT_EQ(sync::APIRunDetailRequest::fileNameForWorkout(*run), name);
  }
}

// The tags, note, Facebook ID and cheer are all set before open(), which saves the store and then
// builds the screen from the run.
TEST_F(SummaryTest, AStoredRunShowsItsFiguresTagsAndCheersInSilence) {
  launch();
  const auto run = storedRun();
  run->tagEmotion = model::TagEmotion::SoSo;
  run->tagTerrain = model::TagTerrain::Treadmill;
  run->notes = u"Windy"_s;
  run->facebookEndOfRunID = u"1_2"_s;
  model::SocialCheer::create()->workout = run;
  open<RunSummaryController>(run);
  wait(10);
  // 5009 m appears as 5.00, so the distance is cut and not rounded, which would give 5.01. The
  // 1500 seconds appear as 25:00.
  EXPECT_TRUE(shows(u"5.00"_s) && shows(u"25:00"_s) && shows(u"351 cal"_s));
  // Ten seconds have passed since the summary opened. A run opened from the store, without the
  // set-up that follows a workout, must not be read aloud.
  EXPECT_EQ(spoken(), QString());
  // Only icons tell the figures apart on the screen; a screen reader says what each is.
  const QStringList labels = readerNames(QAccessible::StaticText);
  // indexOf gives -1 for a missing name, and -1 would satisfy a "less than" check on its left
  // side. That is why Duration is first checked to be present; each later comparison then proves
  // both order and presence. The pace is 1500 s over 5.009 km, about 299.5 s, cut to 4'59".
  const auto at = [&](const QString& name) { return labels.indexOf(name); };
  EXPECT_GE(at(u"Duration 25:00"_s), 0) << labels.join(u" | "_s).toStdString();
  EXPECT_LT(at(u"Duration 25:00"_s), at(u"Pace 4'59\"/km"_s));
  EXPECT_LT(at(u"Pace 4'59\"/km"_s), at(u"Calories 351 cal"_s));
  EXPECT_GE(at(u"Distance 5.00 km"_s), 0);
  // A figure read without its caption means that the label still reaches the reader on its own,
  // beside the combined one.
  for (const QString& bare : {u"25:00"_s, u"351 cal"_s, u"1"_s, u"5.00 km"_s}) {
    EXPECT_EQ(at(bare), -1) << bare.toStdString() << " is read alone";
  }
  // The cheers are counted on their button.
  EXPECT_THAT(readerNames(QAccessible::Button), testing::Contains(u"Cheers 1"_s));
  // The icons come in a fixed order, emotion, terrain, note, and the weather that was not set
  // leaves no gap.
  EXPECT_THAT(currentWorkoutIcons(*run),
              ElementsAre(u"tag_soso_on.png"_s, u"tag_treadmill_on.png"_s, u"tag_note.png"_s));
  shot(u"summary-stored"_s);

  // The run already carries the ID of a Facebook post, so the choices for sharing must not offer
  // Facebook again, though sharing as such is still open.
  tap(u"Tweet this run"_s);
  EXPECT_FALSE(shows(u"Post to Facebook"_s));
  tap(u"Cancel"_s);
  tap(u"cheerButton"_s);
  EXPECT_TRUE(shows(u"1 friend has cheered you on."_s));
  closeTopScreen();
}

// Automatic sharing puts the Facebook sheet over the summary first. The offer to calibrate has to
// hold back until that sheet is gone, and the spoken summary until the offer is answered.
TEST_F(SummaryTest, TheFirstOfferToCalibrateWaitsUntilTheSummaryIsInFront) {
  defaults().set(model::kUDRunMode, model::VLRunMode::Indoors);
  defaults().set(model::kUDFacebookAutoShare, true);
  launch();
  connectFacebook();
  facebook::saveUserId();
  runFor(600);
  wait(10);
  EXPECT_TRUE(shows(u"Post to Facebook"_s));
  // The setting that records the offer as shown serves as the witness here: it must still be false
  // while the sheet is up, and turn true as soon as Cancel takes the sheet away.
  EXPECT_FALSE(defaults().boolean(model::kUDCalibrationDriverControllerShown));

  tap(u"Cancel"_s);
  EXPECT_TRUE(defaults().boolean(model::kUDCalibrationDriverControllerShown));
  // This call also moves the mark in the clip log, so the check after "Not Now" hears only what
  // was said from here on.
  EXPECT_FALSE(spoken().contains(u"kilometers"));
  tap(u"Not Now"_s);
  wait(20);
  EXPECT_TRUE(spoken().contains(u"kilometers"));
  closeTopScreen();
}

// With no Facebook sheet in the way, the offer is up two seconds after the run. Accepting it must
// delay the speech past the picker, so that the summary is read only after Done.
TEST_F(SummaryTest, AnAcceptedOfferLeadsToThePickerAndThenToTheSpokenSummary) {
  defaults().set(model::kUDRunMode, model::VLRunMode::Indoors);
  launch();
  runFor(600);
  wait(2);
  tap(u"calibrateButton"_s);
  wait(2);
  EXPECT_FALSE(spoken().contains(u"kilometers"));
  tap(u"Done"_s);
  wait(20);
  EXPECT_TRUE(spoken().contains(u"kilometers"));
  // Dragging up by 200 brings the lower rows into sight, where the calibration row now tells what
  // was set.
  drag({160, 400}, {160, 200});
  EXPECT_TRUE(shows(u"Set to "_s));
  shot(u"summary-calibrated"_s);
}

// The offer after the real run is declined first. The loop then opens the same run's summary 60
// times as if it had just ended, and counts how often the offer returns.
TEST_F(SummaryTest, ADeclinedOfferToCalibrateComesBackOnlyNowAndThen) {
  defaults().set(model::kUDRunMode, model::VLRunMode::Indoors);
  launch();
  runFor(600);
  wait(2);
  tap(u"Not Now"_s);
  tap(u"Done"_s);
  int offers = 0;
  for (int time = 0; time < 60; ++time) {
    const auto summary = RunSummaryController::controllerWithWorkout(Workout::lastWorkout());
    // Without this flag the controller would open as for a run from the history, and the loop
    // would not be testing what follows a workout.
    summary->setSetupPostRun(true);
    tabs().present(std::make_shared<ui::NavigationStack>(summary), false);
    settle();
    if (shows(u"Not Now"_s)) {
      ++offers;
      tap(u"Not Now"_s);
    }
    closeTopScreen();
  }
  // The bounds are wide because only the rarity matters: at least one offer in 60 summaries, but
  // fewer than 15, a quarter of them.
  EXPECT_THAT(offers, testing::AllOf(testing::Gt(0), testing::Lt(15)));
}

// The goal is 1000 m. Another test here shows 0.42 km after 02:01, about 3.5 m/s, so 100 seconds
// give some 350 m and miss the goal, while 400 seconds give some 1.4 km and meet it.
TEST_F(SummaryTest, AMissedChallengeOffersAReminderAndAMetOneAMedal) {
  // The tests that expect an offer to calibrate leave this key unset. Here it is set, and the test
  // goes from the end of the run straight to the summary's own buttons.
  defaults().set(model::kUDLastRunCalibrationID, "earlier");
  defaults().set(model::kUDWorkoutMode, model::VLWorkoutMode::ChallengeMe);
  defaults().set(model::kUDDoMoreMode, model::VLDoMoreMode::Farther);
  defaults().set(model::kUDDoMoreFartherDistance, 1000.0);
  launch();
  runFor(100);
  EXPECT_FALSE(shows(u"Mega Mileage"_s));
  shot(u"summary-retry"_s);
  tap(u"In 1 week"_s);
  // The reminder is due 7 * 86400 = 604800 seconds after the date stored with it, with one second
  // allowed for the comparison of floating-point dates.
  EXPECT_NEAR(defaults().date(model::kUDReminderTriggerDate)->secondsSince1970() -
                  defaults().date(model::kUDReminderOriginalDate)->secondsSince1970(),
              7 * 86400, 1);
  // The goal is stored along with the reminder, so that the same challenge can be set up again.
  // ChallengeMeTest.AReminderLeadsToItsSetUp starts from these same keys.
  EXPECT_EQ(defaults().value(model::kUDReminderSettings)[model::kUDDoMoreFartherDistance].toDouble(), 1000);
  tap(u"Done"_s);

  // The challenge is still in the settings, so the second run is measured against the same 1000 m
  // without being set up again.
  runFor(400);
  EXPECT_TRUE(shows(u"Mega Mileage"_s));
  EXPECT_FALSE(shows(u"In 1 week"_s));
  shot(u"summary-medal"_s);
}

// The run of 5009 m is first too short for the game's goal of 8000 m, and later long enough once
// the goal drops to 3000 m. The banner has to follow both the upload and the goal.
TEST_F(SummaryTest, TheBannerUploadsTheRunAndThenTellsHowItStandsInItsGame) {
  launch();
  signIn();
  const auto run = storedRun();
  const auto game = model::Challenge::getChallengeForID(u"7"_s);
  game->typeOfChallenge = model::VLTagMode::LastToRun;
  game->goal = 8000;
  // The signed-in user is made the owner, and the banner later names the game after that user, as
  // "ada's Last to Run". signIn() therefore comes before currentUser() is asked for.
  const auto owner = model::Participant::create();
  owner->isOwner = true;
  owner->person = model::Person::currentUser();
  owner->challenge = game;
  run->challenge = game;
  standin.server.faults().add("/velora/", standin::Fault::ServerError, 2);
  open<RunSummaryController>(run);
  // Two requests are set to fail, so a press may leave the run unsynced, and up to three are
  // allowed. The loop stops once the run is synced, because the caption that it taps may then be
  // gone.
  for (int attempt = 0; attempt < 3 && !run->synced(); ++attempt) {
    tap(u"NOT UPDATED! Press Here to Sync"_s);
  }
  EXPECT_TRUE(shows(u"didn't meet the minimum distance"_s));
  EXPECT_FALSE(find(u"bannerButton"_s)->isEnabled());
  shot(u"summary-banner-short"_s);

  const auto refresh = [] { platform::NotificationCenter::defaultCenter().post(sync::kVLNotificationRunNeedsSync); };
  // The frame is copied before the refresh. An update that changes nothing must leave the label
  // where it was, and a layout that shifted it from its last position would show up here.
  const QRectF frame = find(u"bannerMainLabel"_s)->frame();
  refresh();
  EXPECT_EQ(find(u"bannerMainLabel"_s)->frame(), frame);
  // Changing the goal does not redraw the banner by itself; the notification posted next does.
  game->goal = 3000;
  refresh();
  EXPECT_TRUE(shows(u"ada's Last to Run"_s) && shows(u"Updated"_s));
  shot(u"summary-banner"_s);
  tap(u"bannerButton"_s);
  // The game's screen asks the service, which has never heard of this game.
  EXPECT_TRUE(shows(u"Challenge not found"_s));
}

// The first phone creates the account, runs and tags. The second logs in to the same account and
// has to show all of it from the service alone.
TEST_F(SummaryTest, AnotherPhoneShowsTheRunWithItsTotalsTagsAndRoute) {
  defaults().set(model::kUDLastRunCalibrationID, "earlier");
  // Creating an account and logging in share these two fields and differ only in the final button.
  // The wait leaves time for the service to answer.
  const auto enterCredentials = [this](const QString& button) {
    tap(u"Email"_s);
    type(u"ada@example.com"_s);
    tap(u"Password"_s);
    type(kPassword.toString());
    tap(button);
    wait(5);
  };
  launchAsInstalled();
  tap(u"Create an Account"_s);
  // The name is typed without a tap on its field first, so the form must open with the keyboard
  // already there.
  type(u"ada"_s);
  enterCredentials(u"Create Account"_s);
  runFor(620);
  tap(u"How was your run?"_s);
  tap(u"weatherSunny"_s);
  tap(u"Save"_s);
  // Asserted, because everything after the switch depends on this upload.
  ASSERT_TRUE(Workout::lastWorkout()->synced());

  switchToPhone(u"second"_s);
  // The fixture's constructor set kilometers for the first phone only, so the second one needs the
  // setting again before its totals are compared.
  defaults().set(model::kUDDistanceUnits, 1);
  sync::RunSynchronizer::sharedSynchronizer().loginToVovizazUrorero();
  settle();
  tap(u"Log In with Email"_s);
  enterCredentials(u"Log In"_s);
  EXPECT_TRUE(shows(u"YOUR TOTAL KILOMETERS"_s) && shows(u"2.0"_s));

  // The fault must be in place before the run is opened, since it is meant for the download of the
  // run's details that opening starts. It covers a single request, so the next try succeeds.
  standin.server.faults().add("/account/v1.0/me/running/run?", standin::Fault::ServerError, 1);
  tap(u"History"_s);
  tap(u"Today"_s);
  EXPECT_TRUE(shows(u"2.0"_s) && shows(u"10:2"_s));
  drag({160, 400}, {160, 200});
  EXPECT_TRUE(isShown(u"tag_sun_on.png"_s));
  shot(u"summary-second-phone"_s);
  // The download has failed, and the first tap tries it again.
  tap(u"Route Info"_s);
  tap(u"Route Info"_s);
  ASSERT_TRUE(isShown(u"veloraMapView"_s));
  // More than ten points prove that the route arrived from the service, as this phone never
  // recorded one.
  EXPECT_GT(find<VeloraMapView>(u"veloraMapView"_s)->pointsArray.size(), 10U);
  shot(u"summary-second-phone-map"_s);
}

// Scrolled so that only a strip of it shows above the banner and the tab bar, the route's row is not one that a screen
// reader leads to; scrolled into sight it is again.
TEST_F(SummaryTest, TheRouteRowMostlyOutOfSightIsNotReportedShowing) {
  launch();
  runFor(120);
  tap(u"Done"_s);
  tap(u"History"_s);
  tap(u"Today"_s);
  ASSERT_TRUE(shows(u"1 run not synced"_s));
  // The Share row only serves to find the list; the route's row, further down, may not exist yet.
  const QAccessibleInterface* share = readerNode(QAccessible::ListItem, u"Share run"_s);
  ASSERT_TRUE(share);
  ui::ScrollView* list = listAround(*share);
  ASSERT_TRUE(list);
  // The rows below the fold are made as they come into sight.
  drag({160, 380}, {160, 150});
  const QAccessibleInterface* route = readerNode(QAccessible::ListItem, u"Route Info"_s);
  ASSERT_TRUE(route);
  auto* const row = qobject_cast<QWidget*>(route->object());
  // The lower end of the list is taken in window coordinates, the same ones used for the row, so
  // the two can be subtracted.
  const int sightEnd = list->mapTo(list->window(), QPoint(0, list->height())).y();
  // Scrolls until the row's top lies the given number of pixels above the end of sight. With
  // sightEnd 400, rowTop 300 and pixels 4, the offset changes by -96 and the top ends at 396.
  const auto scrollSoThatShows = [&](int pixels) {
    const int rowTop = row->mapTo(row->window(), QPoint()).y();
    list->setContentOffset(list->contentOffset() + QPointF(0, rowTop + pixels - sightEnd));
    settle();
    // Proves that the list took the whole offset. If it had stopped at one of its ends, the answer
    // below would be about another position.
    EXPECT_EQ(sightEnd - row->mapTo(row->window(), QPoint()).y(), pixels);
    // The node is looked up again after the scroll, and a row that has left the reader's tree
    // counts as not showing, just like one marked offscreen.
    const QAccessibleInterface* node = readerNode(QAccessible::ListItem, u"Route Info"_s);
    return node && !node->state().offscreen;
  };
  EXPECT_FALSE(scrollSoThatShows(4)) << "4 of " << row->height() << " px in sight";
  EXPECT_TRUE(scrollSoThatShows(row->height()));
}

// Scrolled under the bar, the run's day and its headline distance are not read out as if they were in sight, while
// the figures below them that still show are.
TEST_F(SummaryTest, TheHeadlineScrolledUnderTheBarIsNotReportedShowing) {
  launch();
  runFor(120);
  tap(u"Done"_s);
  tap(u"History"_s);
  tap(u"Today"_s);
  // section keeps the first two words, so "Distance 0.42 km" becomes "Distance 0.42" and the
  // checks need neither the unit nor the rest of the title.
  const auto shownTexts = [this] {
    QStringList shown;
    for (const QAccessibleInterface* node : readerNodes(QAccessible::StaticText)) {
      if (!node->state().offscreen) {
        shown << node->text(QAccessible::Name).section(u' ', 0, 1);
      }
    }
    return shown;
  };
  EXPECT_THAT(shownTexts(), testing::IsSupersetOf({u"Your Run"_s, u"Distance 0.42"_s, u"Duration 02:01"_s}));
  const QAccessibleInterface* duration = readerNode(QAccessible::StaticText, u"Duration 02:01"_s);
  ASSERT_TRUE(duration);
  ui::ScrollView* list = listAround(*duration);
  ASSERT_TRUE(list);
  // Only a sliver of the headline's reflection is left in sight.
  list->setContentOffset(list->contentOffset() + QPointF(0, 150));
  settle();
  // The duration has to remain in the list. Without that check, a screen that reported nothing at
  // all would pass.
  EXPECT_THAT(shownTexts(), testing::AllOf(testing::Not(testing::Contains(u"Your Run"_s)),
                                           testing::Not(testing::Contains(u"Distance 0.42"_s)),
                                           testing::Contains(u"Duration 02:01"_s)));
}

// The edits are made on the first phone and looked for on the second, so they must have travelled
// through the service.
TEST_F(SummaryTest, TheGroupedDesignEditsInPlaceAndSendsItsChangesOnLeaving) {
  defaults().set(model::kUDLastRunCalibrationID, "earlier");
  launch();
  signIn();
  runFor(900);
  tap(u"Done"_s);
  connectFacebook();
  facebook::saveUserId();
  open<RunSummaryViewController>(Workout::lastWorkout());
  EXPECT_FALSE(isShown(u"runTypeImageView"_s));
  shot(u"summary-grouped"_s);
  tap(u"mapButton"_s);
  tap(u"Done"_s);
  drag({160, 400}, {160, 90});
  shot(u"summary-grouped-rows"_s);
  tap(u"Share run on Facebook"_s);
  // Switching automatic sharing off also removes the rows that depend on it, the ones that
  // groupedSummaryRows lists in its second section.
  EXPECT_FALSE(shows(u"Share Map"_s) || shows(u"I have opted"_s));
  tap(u"Play Velora Tag"_s);
  EXPECT_TRUE(shows(u"shortest distance is IT"_s));
  back();
  tap(u"Add a message (optional)"_s);
  type(u"Hills"_s);
  // Leaving the screen is what sends the typed message, so the screen is closed before the switch
  // to the second phone.
  closeTopScreen();

  switchToPhone(u"second"_s);
  signIn();
  wait(5);
  EXPECT_EQ(Workout::lastWorkout()->notes(), u"Hills"_s);
  open<RunSummaryViewController>(Workout::lastWorkout());
  EXPECT_TRUE(isShown(u"veloraMapView"_s));
  closeTopScreen();
  // A stored run has no route, so the picture of the run's type takes the place of the map and its
  // button.
  open<RunSummaryViewController>(storedRun());
  EXPECT_TRUE(isShown(u"runTypeImageView"_s) && !isShown(u"mapButton"_s));
}

// Replays a recorded city run instead of the usual movement. The trace covers a little over ten
// kilometers in kCityRunSec.
class CitySummaryTest : public SummaryTest {
protected:
  static constexpr double kCityRunSec = 2658;

  CitySummaryTest() : SummaryTest(withTrace()) {}

  // Static, because it is called to build the argument for the base class, before this object
  // exists. The constructor runs ahead of the skip in the test body, so a missing file has to be
  // tolerated here.
  static platform::Options withTrace() {
    const auto path = test::sharedDataPath("gps/city-10k.csv");
    return {.gpsTrace = std::filesystem::exists(path) ? test::toQString(path) : QString()};
  }
};

TEST_F(CitySummaryTest, SpeaksCongratulatesAndShowsTheRouteByPace) {
  SKIP_WITHOUT_SHARED_DATA();
  defaults().set(model::kUDLastRunCalibrationID, "earlier");
  launch();
  // The history gets a shorter run, 5009 m, from 30 days ago, saved before the new one starts.
  const auto earlier = storedRun();
  earlier->date = platform::Date::since1970(platform::Date::now().secondsSince1970() - 30 * 86400);
  Workout::save();
  runFor(kCityRunSec);
  wait(30);
  // Kept in a variable because a second call to spoken() would return only what came after this
  // one.
  const QString said = spoken();
  const auto run = Workout::lastWorkout();
  EXPECT_TRUE(said.contains(u"ten point")) << said.toStdString();
  ASSERT_TRUE(run->praiseType.isSet());
  shot(u"summary-city"_s);

  tap(u"praisePlayButton"_s);
  wait(30);
  const QString praise = spoken();
  // The button repeats the congratulation that closed the spoken summary. The check for emptiness
  // is needed because every string ends with an empty one.
  EXPECT_TRUE(!praise.isEmpty() && said.endsWith(praise)) << said.toStdString();

  // Not by a tap, which would wait for the clip's end.
  find<ui::Button>(u"praisePlayButton"_s)->onTap();
  EXPECT_TRUE(isShown(u"praisePauseButton"_s) && !isShown(u"praisePlayButton"_s));
  find<ui::Button>(u"praisePauseButton"_s)->onTap();
  EXPECT_TRUE(isShown(u"praisePlayButton"_s) && !isShown(u"praisePauseButton"_s));

  tap(u"Route Info"_s);
  shot(u"summary-city-map"_s);
  tap(u"Pace"_s);
  const auto* map = find<VeloraMapView>(u"veloraMapView"_s);
  EXPECT_EQ(map->mapType(), RouteMapType::Pace);
  // Colored by pace, the route is drawn in many pieces, so a count above 50 tells it from a single
  // plain line.
  EXPECT_GT(map->polylines().size(), 50U);
  shot(u"summary-city-pace"_s);
}

}  // namespace
}  // namespace velora::screens

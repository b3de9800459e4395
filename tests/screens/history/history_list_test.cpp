#include "model/format/date_text.h"
#include "model/records/workout.h"
#include "model/settings/settings.h"
#include "screens/common/widgets/vl_multi_label.h"
#include "screens/history/list/history_controller.h"
#include "screens/history/list/history_table_header_view.h"
#include "screens/history/list/history_table_view_cell.h"
#include "screens/history/list/history_view_controller.h"
#include "screens/history/tagging/run_tags.h"
#include "screens/routes.h"
#include "services/sync/run_synchronizer.h"
#include "support/app/app_test.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"
#include "ui/shell/tab_screen.h"

namespace velora::screens {
namespace {

using model::Workout;
using platform::UserDefaults;
using testing::IsEmpty;

// The run is dated back from now by a fraction of a day if need be: 0.9 is 21 hours and 36 minutes
// ago, which is yesterday as long as the clock stands before 21:36.
model::Ref<Workout> addRun(double daysAgo, double meters, double seconds = 1500) {
  const auto run = Workout::create();
  run->date = platform::Date::now() - daysAgo * 86400;
  run->distance = meters;
  run->duration = seconds;
  Workout::save();
  return run;
}

/// Outdoors, with every tag and a note.
model::Ref<Workout> addTaggedRun(double daysAgo, double meters) {
  const auto run = addRun(daysAgo, meters);
  run->runMode = model::VLRunMode::Outdoors;
  run->tagEmotion = model::TagEmotion::Awesome;
  run->tagWeather = model::TagWeather::Sunny;
  run->tagTerrain = model::TagTerrain::Road;
  run->notes = u"Hills"_s;
  // addRun has saved the run already, but without the tags set since.
  Workout::save();
  return run;
}

/// Both lists, each as the root of the History tab.
class HistoryLists : public test::AppTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    launch();
    prepare();
  }

  static bool isSectioned() { return GetParam(); }
  // Needed again after each restart or change of phone, as the tests do: it sets the units and,
  // for the sectioned case, puts that list in place of the tab's own root.
  static void prepare() {
    UserDefaults::standard().set(model::kUDDistanceUnits, 1);
    if (isSectioned()) {
      stack().setScreens({std::make_shared<HistoryViewController>()});
    }
  }
  static ui::NavigationStack& stack() {
    return dynamic_cast<ui::NavigationStack&>(*Routes::shared().tabBarController().tab(1).screen);
  }
  // Both lists share this base class. A root of another type would make the cast throw and fail
  // the test.
  static ui::TableView& table() { return dynamic_cast<HistoryListController&>(stack().rootScreen()).tableView(); }
  void selectTab(int index) {
    Routes::shared().tabBarController().setSelectedIndex(index);
    settle();
  }
  // Goes by way of the first tab, so that the history appears anew even when it is already
  // selected.
  void open() {
    selectTab(0);
    selectTab(1);
  }
  void upload() {
    sync::RunSynchronizer::sharedSynchronizer().syncRuns();
    wait(5);
  }
  void pullDown() { drag({160, 130}, {160, 400}); }
  // The scroll to the top puts the first run under the fixed coordinates of the swipe. A warning,
  // if one comes up, is left open for the caller to answer.
  void deleteFirstRun() {
    table().setContentOffset({0, 0});
    drag({280, 140}, {100, 140});
    tap(u"Delete"_s);
  }
  // Each list has its own prefix, so the two rounds of a test do not write to the same picture.
  void picture(const QString& name) { shot((isSectioned() ? u"history-sectioned-"_s : u"history-"_s) + name); }
};

// False stands for the plain list, true for the sectioned one.
INSTANTIATE_TEST_SUITE_P(Each, HistoryLists, testing::Bool());

TEST_P(HistoryLists, ShowsRunsNewestFirstAndTheirRecords) {
  open();
  EXPECT_TRUE(shows(u"You have no saved runs."_s));
  picture(u"empty"_s);

  const auto far = addRun(0.9, 21300, 3000);
  // Only this run has an id from the service, which decides below whether a record can be opened.
  far->serviceID = 7;
  far->fastest1KTime = 305;
  far->fastest5KTime = 1600;
  far->notes = u"Windy"_s;
  const auto slow = addRun(0, 5019, 3725);
  slow->runMode = model::VLRunMode::Outdoors;
  slow->workoutMode = model::VLWorkoutMode::ChallengeMe;
  slow->tagEmotion = model::TagEmotion::Awesome;
  slow->tagWeather = model::TagWeather::Sunny;
  slow->tagTerrain = model::TagTerrain::Road;
  addRun(30, 800);
  // A placeholder counts for nothing: its 99 km appear neither in the list nor as the farthest
  // run.
  addRun(0.1, 99000)->serviceID = Workout::kPlaceholder;
  open();
  picture(u"runs"_s);
  // 5019 m are cut to 5.01, not rounded to 5.02.
  EXPECT_THAT(texts().join(u'|').toStdString(), testing::ContainsRegex("Today.*5\\.01.*Yesterday.*21\\.3"));
  EXPECT_FALSE(shows(u"99.0"_s));
  tap(u"Edit"_s);
  tap(u"Remove"_s);
  picture(u"editing"_s);

  // Switched while a row is still open for deletion, so the records must clear away the editing
  // buttons as well.
  tap(u"Records"_s);
  picture(u"records"_s);
  EXPECT_FALSE(shows(u"Done"_s) || shows(u"Edit"_s) || shows(u"Delete"_s));
  // The farthest and the longest run are different ones: 21.3 km took 3000 seconds, while the 5 km
  // took 3725, which is 1:02:05.
  EXPECT_THAT(texts().join(u'|').toStdString(), testing::ContainsRegex("Farthest Run.21\\.3.*Longest Run.1:02:05"));
  tap(u"Longest Run"_s);
  EXPECT_EQ(stack().screens().size(), 1U) << "its run is not uploaded";
  drag({160, 370}, {160, 70});
  picture(u"records-end"_s);
  EXPECT_TRUE(shows(u"05:05"_s));
  // Without a time for the mile, the plain list leaves out the 5K too, although a run holds one;
  // the sectioned list still shows it.
  EXPECT_EQ(shows(u"Fastest 5K"_s), isSectioned()) << "no run holds the mile";
  EXPECT_TRUE(shows(u"My Records only includes"_s));
  table().setContentOffset({0, 0});
  settle();
  tapAt({100, 140});
  EXPECT_TRUE(shows(u"Summary"_s) && shows(u"50:00"_s)) << "the farthest run is uploaded";
}

// Each run is one row to a screen reader, read with its day, kind and state, and one stop of Tab and of the arrows.
TEST_P(HistoryLists, EachRunIsOneRowReadWithItsDayAndKind) {
  addRun(0, 5019)->serviceID = 7;
  addRun(0.9, 800);
  // Twelve runs on days of their own, which with the two above make the 14 rows that Tab has to
  // reach.
  for (int run = 0; run < 12; ++run) {
    addRun(3 + run, 1000 + run * 10);
  }
  open();
  const QStringList rows = readerNames(QAccessible::ListItem);
  ASSERT_GE(rows.size(), 2) << rows.join(u" | "_s).toStdString();
  // The id from the service is what makes a run read as synced.
  EXPECT_EQ(rows.mid(0, 2), (QStringList{u"Today Basic Synced 5.01 km"_s, u"Yesterday Basic Not synced 0.80 km"_s}));
  // Nor is the distance read again apart from the row that already ends with it.
  const auto readApart = [this] {
    QStringList apart = readerNames(QAccessible::StaticText);
    apart.removeIf([](const QString& name) { return name != u"Today"_s && !name.endsWith(u" km"_s); });
    return apart;
  };
  EXPECT_THAT(readApart(), IsEmpty());

  QStringList reached;
  // Home, on the tab bar, comes after the list. The limit of 30 ends the loop should the focus
  // never get there.
  for (int stop = 0; stop < 30 && focusedName() != u"Home"_s; ++stop) {
    pressKey(Qt::Key_Tab);
    reached << focusedName();
  }
  // The header's words without a distance would mean that it is a stop of its own beside its row.
  EXPECT_THAT(reached, testing::Not(testing::Contains(u"Today Basic Synced"_s)));
  reached.removeIf([](const QString& name) { return !name.endsWith(u" km"_s); });
  EXPECT_EQ(reached.size(), 14) << reached.join(u" | "_s).toStdString();
  EXPECT_EQ(reached.value(0), u"Today Basic Synced 5.01 km"_s);
  // Below the list, the sync panel; the arrows go from row to row past the headers.
  pressKey(Qt::Key_Backtab);
  EXPECT_EQ(focusedName(), u"Sign In"_s);
  // From the sync panel the first press reaches the last row and the second the one before it,
  // hence size - 2 below.
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up}) {
    pressKey(key);
  }
  EXPECT_EQ(focusedName(), reached.value(reached.size() - 2));

  tap(u"Records"_s);
  EXPECT_EQ(readerNames(QAccessible::ListItem).value(0), u"Farthest Run 5.01 km"_s);
  EXPECT_THAT(readApart(), IsEmpty());
}

TEST_P(HistoryLists, DeletesTheRunThatWasAskedForWhateverArrivesMeanwhile) {
  signIn();
  const auto doomed = addRun(1, 5000);
  addRun(2, 6000);
  upload();
  open();
  deleteFirstRun();
  picture(u"warning"_s);
  // Return, like Escape, keeps the run: only an explicit "Yes" deletes it.
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(shows(u"Yes"_s));
  EXPECT_EQ(Workout::count(), 2U);
  deleteFirstRun();
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(shows(u"Yes"_s));
  EXPECT_EQ(Workout::count(), 2U);

  open();
  deleteFirstRun();
  // The new run takes the first row while the warning is open. "Yes" must delete the run the
  // question was about, not the one that now stands in its place.
  addRun(0, 7000);
  upload();
  tap(u"Yes"_s);
  EXPECT_TRUE(doomed->isDeleted());
  EXPECT_TRUE(shows(u"7.00"_s) && shows(u"6.00"_s) && !shows(u"5.00"_s));

  // The first run is now the one of 7 km. The pull would bring either deleted run back if the
  // service still had it, so a count of 1 covers both deletions.
  deleteFirstRun();
  pullDown();
  EXPECT_EQ(Workout::count(), 1U) << "no second warning, and the service has lost both";
}

TEST_P(HistoryLists, DeletingTheLastRunInvitesToANewOne) {
  // Set to another mode first, so that the return to Basic can be seen. Only the plain list makes
  // it; the sectioned one leaves the mode alone.
  UserDefaults::standard().set(model::kUDWorkoutMode, model::VLWorkoutMode::ChallengeMe);
  addRun(0, 5000);
  open();
  deleteFirstRun();
  EXPECT_FALSE(shows(u"Edit"_s));
  EXPECT_EQ(model::currentWorkoutMode() == model::VLWorkoutMode::Basic, !isSectioned());
  tap(u"Go Run"_s);
  EXPECT_EQ(Routes::shared().tabBarController().selectedIndex(), 0);
}

TEST_P(HistoryLists, PullsTheRunsOfAnotherPhoneAndEmptiesAtSignOut) {
  signIn();
  // Uploaded from the first phone, so the 6 km are on both sides before the second phone adds its
  // 7 km to the same account.
  addRun(2, 6000);
  upload();
  switchToPhone(u"second"_s);
  prepare();
  signIn();
  addTaggedRun(1, 7000);
  upload();
  switchToPhone({});
  prepare();
  // Whatever the launch has pulled by itself.
  Workout::deleteWhere([](const Workout& run) { return run.distance > 6500.0; });
  open();
  // The hint shows by itself when the list opens after the sign-in, before anybody pulls.
  EXPECT_TRUE(shows(u"Pull down to update..."_s));
  picture(u"hint"_s);

  pullDown();
  wait(1);
  EXPECT_TRUE(shows(u"7.00"_s));
  // The terrain arrives too, but a row has room for four icons and the route comes first.
  EXPECT_EQ(tagIconsForWorkout(*Workout::lastWorkout()),
            (QStringList{u"grid_route"_s, u"grid_happy"_s, u"grid_sunny"_s, u"grid_notes"_s, u"grid_road"_s}));
  open();
  // Opened once more after a pull, the list stands at its top and no longer moves down for the
  // hint.
  EXPECT_EQ(table().contentOffset().y(), 0);

  // Signing out takes the runs off the phone, and the open list has to follow without being opened
  // again.
  sync::VLSession::session().logout();
  settle();
  EXPECT_TRUE(shows(u"You have no saved runs."_s));
}

TEST_P(HistoryLists, TheHeaderFollowsTheAccountAndPutsAwayItsHintWithTheTimeOfASyncNobodyPulledFor) {
  addRun(0, 5000);
  open();
  // Nobody is signed in yet, so there is nothing to pull from.
  EXPECT_FALSE(shows(u"Pull down to update..."_s));
  // Later than the start, whose time the date has until a sync stores one.
  wait(1200);

  // Signed in on another tab, which pulls the runs.
  selectTab(2);
  signIn();
  wait(5);
  const auto synced = UserDefaults::standard().date(model::kUDHistorySyncDate);
  ASSERT_TRUE(synced);
  open();
  EXPECT_TRUE(shows(u"Pull down to update..."_s)) << "as a hint";
  EXPECT_TRUE(shows(u"Last Updated "_s + model::shortDateAndTime(*synced)));

  // Moves the clock on by 20 minutes, so that the next sync has a time that differs from the first
  // in the text as well.
  wait(1200);
  // Started from code and not by a pull: the list must still go back to 0 and put the hint away.
  sync::RunSynchronizer::sharedSynchronizer().syncRunsFromServer();
  wait(5);
  EXPECT_EQ(table().contentOffset().y(), 0);
  EXPECT_FALSE(shows(u"Pull down to update..."_s));
  // Draws the header into view by hand, as its text can be read only while it shows.
  table().setContentOffset({0, -60});
  EXPECT_TRUE(
      shows(u"Last Updated "_s + model::shortDateAndTime(*UserDefaults::standard().date(model::kUDHistorySyncDate))));
  table().setContentOffset({0, 0});

  // Signed out and in again while the list is shown.
  sync::VLSession::session().logout();
  // The sign-out has emptied the list, so it gets a run again before the header is looked at.
  addRun(0, 5000);
  table().setContentOffset({0, -60});
  settle();
  EXPECT_FALSE(shows(u"Pull down to update..."_s));
  signIn();
  table().setContentOffset({0, -60});
  settle();
  EXPECT_TRUE(shows(u"Pull down to update..."_s));
}

TEST_P(HistoryLists, TellNoLastUpdateBeforeTheFirstSync) {
  signIn();
  addRun(0, 5000);
  // The sign-in may have led to a sync that stored a date; without the key the app is as before
  // its first one.
  UserDefaults::standard().remove(model::kUDHistorySyncDate);
  // A start of this version pulls nothing by itself.
  restart();
  prepare();
  open();
  EXPECT_TRUE(shows(u"Pull down to update..."_s));
  EXPECT_FALSE(shows(u"Last Updated"_s));
}

// The two lists lay the grid out each in its own way: this one by itself, the sectioned one through the cell.
TEST_P(HistoryLists, PlaceTheTagIconsOnTheirOwnGrids) {
  const auto run = addRun(0, 5000);
  run->tagEmotion = model::TagEmotion::Sluggish;
  run->tagWeather = model::TagWeather::Rainy;
  Workout::save();
  open();
  const auto* grid = find(u"tagView"_s);
  ASSERT_TRUE(grid);
  std::map<QString, QRectF> shown;
  for (const ui::ImageView* icon : grid->findChildren<ui::ImageView*>()) {
    // The grid also holds image views without an image, which are not part of the layout.
    if (!icon->image().isNull()) {
      shown[icon->image().name()] = icon->frame();
    }
  }
  // In both grids the first icon sits at the bottom right and the second above it; the lists
  // differ in the size and spacing of the icons.
  const std::map<QString, QRectF> sectioned{{u"grid_sad"_s, {46, 46, 40, 40}}, {u"grid_rain"_s, {46, 2, 40, 40}}};
  const std::map<QString, QRectF> ownGrid{{u"grid_sad"_s, {40, 50, 44, 38}}, {u"grid_rain"_s, {40, 12, 44, 38}}};
  EXPECT_EQ(shown, isSectioned() ? sectioned : ownGrid);
  picture(u"grid"_s);
}

TEST_P(HistoryLists, AFailedPullEndsTheWaitOfAnEmptyList) {
  signIn();
  standin.server.faults().add("/", standin::Fault::ServerError);
  sync::RunSynchronizer::sharedSynchronizer().syncRunsFromServer();
  // Selected directly, because selectTab would settle first and the pull might have failed before
  // the check. While it is under way the empty list must not yet invite to a run.
  Routes::shared().tabBarController().setSelectedIndex(1);
  EXPECT_FALSE(shows(u"Go Run"_s));
  wait(5);
  EXPECT_TRUE(shows(u"Go Run"_s));
}

TEST(HistoryCell, FillsItsGridFromTheBottomRight) {
  const auto corner = [](int index, int count) {
    return HistoryTableViewCell::iconFrame(index, count, {80, 60}).topLeft();
  };
  // A lone icon stands by itself in the area and not in the corner that the first of several
  // takes.
  EXPECT_EQ(corner(0, 1), QPointF(22, 17));
  // The columns are 40 apart and the rows 30, half of the area each way. The order is bottom
  // right, top right, bottom left, top left.
  EXPECT_EQ((QList{corner(0, 6), corner(1, 6), corner(2, 6), corner(3, 6)}),
            (QList<QPointF>{{42, 32}, {42, 2}, {2, 32}, {2, 2}}));
}

class HistoryRows : public test::AppTest {
protected:
  void SetUp() override { launch(); }
};

TEST_F(HistoryRows, OfTheListWithHeaderRowsSwapTheFirstIconWithTheLastOfFour) {
  const auto run = addTaggedRun(0, 5019);
  run->workoutMode = model::VLWorkoutMode::ChallengeMe;
  const auto lone = addRun(1, 3000);
  lone->notes = u"Hills"_s;
  const auto bare = addRun(2, 3000);
  const QSizeF area = HistoryTableViewCell().tagAreaSize();
  // Keyed by name, so the comparison is about where each icon lies and not about the order in
  // which they are returned.
  const auto place = [&](const model::Ref<Workout>& shown) {
    std::map<QString, QRectF> frames;
    for (const auto& icon : HistoryController::placeTagIcons(HistoryController::tagIconsForWorkout(*shown), area)) {
      frames[icon.name] = icon.frame;
    }
    return frames;
  };
  // The common order begins with the route and has the sun fourth. Here those two have changed
  // places, and the notes and the terrain are dropped.
  EXPECT_EQ(HistoryController::tagIconsForWorkout(*run),
            (QStringList{u"grid_sunny"_s, u"grid_medal"_s, u"grid_happy"_s, u"grid_route"_s}));
  EXPECT_EQ(place(run), (std::map<QString, QRectF>{{u"grid_sunny"_s, {-4, 12, 44, 38}},
                                                   {u"grid_medal"_s, {40, 12, 44, 38}},
                                                   {u"grid_happy"_s, {-4, 50, 44, 38}},
                                                   {u"grid_route"_s, {40, 50, 44, 38}}}));
  // A single icon keeps to the right column but is centred in height: half of its 38 points is the
  // 19 taken off.
  EXPECT_EQ(place(lone), (std::map<QString, QRectF>{{u"grid_notes"_s, {40, area.height() / 2 - 19, 44, 38}}}));
  EXPECT_TRUE(place(bare).empty());
}

TEST_F(HistoryRows, ShowTheFirstFourTagsAndAreFoundByTheirViewTags) {
  const auto run = addTaggedRun(0, 5019);
  run->workoutMode = model::VLWorkoutMode::ChallengeMe;
  // Route, medal, mood, weather, notes and terrain; the cell below has room for the first four.
  EXPECT_EQ(tagIconsForWorkout(*run).size(), 6);

  HistoryTableViewCell cell;
  cell.setWorkout(*run);
  ASSERT_TRUE(cell.viewWithTag<VLMultiLabel>(3));
  ui::View* grid = cell.viewWithTag(11);
  ASSERT_TRUE(grid);
  std::map<QString, QPointF> shown;
  for (const ui::ImageView* icon : grid->findChildren<ui::ImageView*>()) {
    if (!icon->image().isNull()) {
      // Measured from the middle of the grid, so that the signs alone tell the quarter an icon
      // lies in, whatever its size.
      shown[icon->image().name()] = icon->frame().center() - grid->bounds().center();
    }
  }
  const auto isAt = [&](const QString& name, int right, int down) {
    const QPointF place = shown[name];
    return (place.x() > 0) == (right > 0) && (place.y() > 0) == (down > 0);
  };
  // Comes before the calls of isAt, whose shown[name] would add an entry for a name that is
  // missing.
  EXPECT_EQ(shown.size(), 4U);
  EXPECT_TRUE(isAt(u"grid_route"_s, 1, 1) && isAt(u"grid_medal"_s, 1, -1) && isAt(u"grid_happy"_s, -1, 1) &&
              isAt(u"grid_sunny"_s, -1, -1));

  HistoryTableHeaderView header;
  header.setWorkout(*run);
  // View tags count within their own view: 3 is the status icon in the header but the distance
  // label in the cell.
  const auto* status = header.viewWithTag<ui::ImageView>(3);
  ASSERT_TRUE(header.viewWithTag<ui::Label>(1) && header.viewWithTag<ui::Label>(2) && status);
  // The run was never given an id from the service, so the header marks it as unsynced.
  EXPECT_EQ(status->image().name(), u"workout_unsynced"_s);
}

}  // namespace
}  // namespace velora::screens

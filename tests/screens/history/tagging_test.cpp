#include "model/records/workout.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/history/tagging/run_summary_table_view_cell.h"
#include "screens/history/tagging/tag_controller.h"
#include "screens/routes.h"
#include "support/app/app_test.h"
#include "ui/shell/tab_screen.h"
#include "ui/table/table_view.h"

namespace velora::screens {
namespace {

using model::Workout;

class Tagging : public test::AppTest {
protected:
  void SetUp() override {
    launch();
    run = Workout::create();
    run->date = platform::Date::now();
    run->distance = 5000;
    run->duration = 1500;
    Workout::save();
    tap(u"History"_s);
  }
  void TearDown() override { run.reset(); }

  void push(ui::ScreenPtr screen) {
    dynamic_cast<ui::NavigationStack&>(*Routes::shared().tabBarController().tab(1).screen).push(std::move(screen));
    settle();
  }
  void openTags() { push(std::make_shared<TagController>(run)); }

  model::Ref<Workout> run;
};

TEST_F(Tagging, ShowsWhatIsStoredAndWritesOnlyAfterAChange) {
  run->tagWeather = model::TagWeather::Rainy;
  run->tagTerrain = static_cast<model::TagTerrain>(7);
  run->notes = u"Fish &amp; chips"_s;
  openTags();
  EXPECT_TRUE(shows(u"RAINY"_s) && shows(u"Fish & chips"_s));
  const unsigned revision = run->revision();
  tap(u"Save"_s);
  EXPECT_EQ(run->revision(), revision);

  openTags();
  tap(u"emotionSad"_s);
  tap(u"emotionGreat"_s);
  tap(u"terrainTrail"_s);
  shot(u"tagging"_s);
  tap(u"weatherRainy"_s);
  tap(u"Save"_s);
  EXPECT_EQ(tagIconsForWorkout(*run), (QStringList{u"grid_happy"_s, u"grid_notes"_s, u"grid_outdoor"_s}));
  EXPECT_FALSE(run->hasChanges());
}

TEST_F(Tagging, CutsANoteBetweenCharacters) {
  openTags();
  tap(u"notesField"_s);
  const QString start(TagController::kMaxNoteLength - 1, u'a');
  type(start + u"\U0001F3C3"_s);
  shot(u"tagging-note"_s);
  pressKey(Qt::Key_Return);
  tap(u"Save"_s);
  EXPECT_EQ(run->notes(), start);
}

TEST_F(Tagging, UploadsTheWholeRunFirstAndThenItsTags) {
  signIn();
  for (const QString& tag : {u"weatherSunny"_s, u"terrainTrack"_s}) {
    openTags();
    tap(tag);
    tap(u"Save"_s);
    wait(5);
    EXPECT_TRUE(run->synced());
  }
  switchToPhone(u"second"_s);
  signIn();
  wait(5);
  ASSERT_EQ(Workout::count(), 1U);
  EXPECT_EQ(tagIconsForWorkout(*Workout::lastWorkout()), (QStringList{u"grid_sunny"_s, u"grid_track"_s}));
}

struct TagCellScreen : ui::Screen, ui::TableDelegate, RunSummeryTableViewCellDelegate {
  void viewDidLoad() override {
    table = view().add<ui::TableView>(view().bounds(), ui::TableStyle::Grouped);
    table->setDelegate(this);
  }
  int numberOfRows(ui::TableView& /*table*/, int /*section*/) override { return 1; }
  double heightForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return heights.back(); }
  ui::TableCell* cellForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override {
    auto* cell = new RunSummaryTableViewCell;
    cell->setWorkout(Workout::lastWorkout());
    cell->setDelegate(this);
    return cell;
  }
  void tableViewCellWillChangeHeightTo(RunSummaryTableViewCell& /*cell*/, double height) override {
    heights << height;
    table->beginUpdates();
    table->endUpdates();
  }

  ui::TableView* table = nullptr;
  QList<double> heights{RunSummaryTableViewCell::kHeight};
};

TEST_F(Tagging, TheSummaryCellUnfoldsItsChoicesAndWritesIntoTheRun) {
  const auto screen = std::make_shared<TagCellScreen>();
  push(screen);
  tap(u"emotionButton"_s);
  tap(u"weatherButton"_s);
  tap(u"cloudButton"_s);
  EXPECT_EQ(run->tagWeather(), model::TagWeather::Cloudy);
  tap(u"weatherButton"_s);
  shot(u"tagging-cell"_s);
  tap(u"cloudButton"_s);
  EXPECT_EQ(run->tagWeather(), model::TagWeather::NotSet);
  tap(u"terrainButton"_s);
  tap(u"terrainButton"_s);
  EXPECT_EQ(screen->heights, (QList<double>{101, 160, 160, 101, 160, 101, 160, 101}));

  tap(u"textView"_s);
  type(u"Hilly"_s);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(run->notes(), u"Hilly"_s);
}

}  // namespace
}  // namespace velora::screens

/*
 * Checks tagging in three places: the form of TagController, the table cell that unfolds its
 * choices, and the drawn tiles of TagChoicesView. The fixture launches the app, saves one run and
 * opens History, and push() then lays screens on that tab's navigation stack. Tests change the run
 * directly or through taps and read the result back from the same record, or from a second phone
 * after an upload.
 */
#include "model/records/workout.h"
#include "screens/common/widgets/placeholder_text_view.h"
#include "screens/history/tagging/run_summary_table_view_cell.h"
#include "screens/history/tagging/tag_choices_view.h"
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
  // TearDown runs before the destructors, so the record is let go while the base fixture still
  // stands.
  void TearDown() override { run.reset(); }

  void push(ui::ScreenPtr screen) {
    // Tab 1 is History, which SetUp has opened. The cast is to a reference, so a tab that held
    // something else would throw rather than go on.
    dynamic_cast<ui::NavigationStack&>(*Routes::shared().tabBarController().tab(1).screen).push(std::move(screen));
    settle();
  }
  void openTags() { push(std::make_shared<TagController>(run)); }

  model::Ref<Workout> run;
};

// The first visit saves without a change and must write nothing; the second edits and must write
// everything.
TEST_F(Tagging, ShowsWhatIsStoredAndWritesOnlyAfterAChange) {
  run->tagWeather = model::TagWeather::Rainy;
  run->tagTerrain = static_cast<model::TagTerrain>(7);
  // Notes are stored with escaped characters and shown without them.
  run->notes = u"Fish &amp; chips"_s;
  openTags();
  EXPECT_TRUE(shows(u"RAINY"_s) && shows(u"Fish & chips"_s));
  // A screen reader hears the choice once, on its button, the note by its name, and no button as large as the form
  // while no keyboard shows.
  const QAccessibleInterface* rainy = readerNode(QAccessible::Button, u"RAINY"_s);
  EXPECT_TRUE(rainy && rainy->state().selected);
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"RAINY"_s)));
  EXPECT_THAT(readerNames(QAccessible::Button), testing::Not(testing::Contains(u"Hide keyboard"_s)));
  EXPECT_THAT(readerNames(QAccessible::EditableText), testing::Contains(u"Note"_s));
  const unsigned revision = run->revision();
  tap(u"Save"_s);
  // The form shows the note in another spelling than the stored one. That difference alone must
  // not count as an edit.
  EXPECT_EQ(run->revision(), revision);

  openTags();
  tap(u"emotionSad"_s);
  // A second emotion replaces the first, so only the happy icon is left at the end.
  tap(u"emotionGreat"_s);
  tap(u"terrainTrail"_s);
  shot(u"tagging"_s);
  // Tapping the weather that is already chosen clears it, which is why no weather icon is expected
  // below.
  tap(u"weatherRainy"_s);
  tap(u"Save"_s);
  EXPECT_EQ(tagIconsForWorkout(*run), (QStringList{u"grid_happy"_s, u"grid_notes"_s, u"grid_outdoor"_s}));
  EXPECT_FALSE(run->hasChanges());
}

TEST_F(Tagging, CutsANoteBetweenCharacters) {
  openTags();
  tap(u"notesField"_s);
  // The emoji takes two UTF-16 units, so with kMaxNoteLength - 1 letters before it the text is one
  // unit too long. A cut exactly at the limit would leave half a character; the whole emoji has to
  // go.
  const QString start(TagController::kMaxNoteLength - 1, u'a');
  type(start + u"\U0001F3C3"_s);
  shot(u"tagging-note"_s);
  // Return ends the typing and adds no line break, as the comparison with the stored note shows.
  pressKey(Qt::Key_Return);
  tap(u"Save"_s);
  EXPECT_EQ(run->notes(), start);
}

TEST_F(Tagging, UploadsTheWholeRunFirstAndThenItsTags) {
  signIn();
  // The first round uploads a run that the service does not know yet, the second only a further
  // tag on a run already synced.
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
  // A single run on the second phone shows that the second upload updated the first and did not
  // add another. Both tags must be there, so neither upload wiped the other's.
  ASSERT_EQ(Workout::count(), 1U);
  EXPECT_EQ(tagIconsForWorkout(*Workout::lastWorkout()), (QStringList{u"grid_sunny"_s, u"grid_track"_s}));
}

// A table with one row that stands in for the real summary screen: it supplies the cell and
// records each height that the cell asks for.
struct TagCellScreen : ui::Screen, ui::TableDelegate, RunSummeryTableViewCellDelegate {
  void viewDidLoad() override {
    table = view().add<ui::TableView>(view().bounds(), ui::TableStyle::Grouped);
    table->setDelegate(this);
  }
  int numberOfRows(ui::TableView& /*table*/, int /*section*/) override { return 1; }
  // The latest height requested is the one in force, and the list starts with one entry so that
  // back() has something to return.
  double heightForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override { return heights.back(); }
  ui::TableCell* cellForRow(ui::TableView& /*table*/, ui::IndexPath /*path*/) override {
    auto* cell = new RunSummaryTableViewCell;
    cell->setWorkout(Workout::lastWorkout());
    cell->setDelegate(this);
    return cell;
  }
  void tableViewCellWillChangeHeightTo(RunSummaryTableViewCell& /*cell*/, double height) override {
    // The new height is stored before the updates, because the table asks heightForRow again in
    // the course of them.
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
  // Choosing the same tile a second time takes the tag away again.
  EXPECT_EQ(run->tagWeather(), model::TagWeather::NotSet);
  tap(u"terrainButton"_s);
  tap(u"terrainButton"_s);
  // The first 101 is the folded height from the start. Emotion unfolds to 160, weather swaps the
  // choices at 160, cloud folds to 101; weather and cloud repeat 160 and 101, and so do the two
  // taps on terrain.
  EXPECT_EQ(screen->heights, (QList<double>{101, 160, 160, 101, 160, 101, 160, 101}));

  tap(u"textView"_s);
  type(u"Hilly"_s);
  pressKey(Qt::Key_Return);
  EXPECT_EQ(run->notes(), u"Hilly"_s);
}

// Drawn on a fraction of a pixel, the pieces of a tile's ground each blend into it, and leave faint lines across.
TEST(TagTiles, HaveNoSeamsAtAnyScaleOfTheWindow) {
  // Samples keep this distance from a tile's edges, where the color may differ from the fill for
  // good reason.
  constexpr double kInside = 5;
  // What rounding inside the drawing of one band may leave, far below what an eye can tell.
  constexpr int kShadeTolerance = 2;
  ui::View ground;
  ground.setFrame(0, 0, 320, 62);
  auto* choices = ground.add<TagChoicesView>({9, 0, 302, 62}, TagRow::Weather, QStringList());
  // The choices begin at 9, which is 13.5 pixels at a scale of 1.5 and 11.25 at 1.25, so edges
  // fall between pixels there.
  for (const double scale : {1.0, 1.5, 2.0, 1.25}) {
    QImage pixels((ground.size().toSizeF() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(scale);
    pixels.fill(ui::theme::kBackground);
    ground.render(&pixels);
    for (const ui::View* tile : choices->findChildren<ui::Button*>()) {
      // A tile's frame is relative to the choices, and the picture to the ground, hence the shift.
      const QRectF frame = tile->frame().translated(choices->frame().topLeft());
      const int bottom = static_cast<int>((frame.bottom() - kInside) * scale);
      const int left = static_cast<int>((frame.left() + kInside) * scale);
      // One pixel near the lower left corner is the reference for the whole tile. A seam shows as
      // a pixel whose red, green or blue departs from it, and the largest departure is what gets
      // judged.
      const QColor fill = pixels.pixelColor(left, bottom);
      int worst = 0;
      const auto look = [&](int x, int y) {
        const QColor shade = pixels.pixelColor(x, y);
        worst = std::max({worst, std::abs(shade.red() - fill.red()), std::abs(shade.green() - fill.green()),
                          std::abs(shade.blue() - fill.blue())});
      };
      // Along the bottom, below the icon, and down the left side, both across the bands of the ground.
      for (int x = left; x < static_cast<int>((frame.right() - kInside) * scale); ++x) {
        look(x, bottom);
      }
      for (int y = static_cast<int>((frame.top() + 2 * kInside) * scale); y < bottom; ++y) {
        look(left, y);
      }
      EXPECT_LE(worst, kShadeTolerance) << "at " << scale << " in the tile of code " << tile->tag();
    }
  }
}
}  // namespace
}  // namespace velora::screens

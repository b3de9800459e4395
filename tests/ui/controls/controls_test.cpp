/*
 * Drives the small controls by touch, key and accessibility interface in a test window, and checks
 * what they report back. The fixture is also the delegate of the wheels it adds, and the callbacks
 * of the other controls append to the same list, heard. Tests compare that whole list, so a
 * missing, extra or misplaced report fails them.
 */
#include "support/ui/test_window.h"
#include "ui/controls/button.h"
#include "ui/controls/page_dots.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/segmented_control.h"
#include "ui/controls/spinner.h"
#include "ui/controls/switch.h"
#include "ui/controls/wheel.h"

namespace velora::ui {
namespace {

// Column 0 has ten rows and column 1 as many as minutes says. The answers are computed from
// minutes, prefix and step at the time of asking, so a test sets these before it adds a wheel, or
// reloads the column afterwards.
class ControlsTest : public test::WindowTest, public WheelDelegate {
protected:
  int numberOfColumns(Wheel&) override { return 2; }
  int numberOfRows(Wheel&, int column) override { return column == 0 ? 10 : minutes; }
  QString titleForRow(Wheel&, int row, int column) override {
    return column == 0 ? prefix + QString::number(row) : QString::number(row * step);
  }
  // Two columns of 90 centred in 320 start at 70, so their middles are at x 115 and 205, where the
  // tests touch them.
  std::optional<double> widthForColumn(Wheel&, int) override { return 90; }
  // Packs column and row into one number: 145 is row 45 of column 1, and 9 is row 9 of column 0.
  void didSelectRow(Wheel&, int row, int column) override { heard.push_back(column * 100 + row); }

  Wheel& addWheel() {
    auto* wheel = screen.add<Wheel>({0, 200, 320, Wheel::kHeight});
    wheel->setDelegate(this);
    return *wheel;
  }

  View& screen = showBlank(u"Controls"_s);
  int minutes = 60;
  QString prefix;
  int step = 1;
  std::vector<int> heard;
};

TEST_F(ControlsTest, OnlyTheRunnersChangesAreReported) {
  auto* toggle = screen.add<Switch>({210, 10, 94, 27}, false, [this](bool on) { heard.push_back(on); });
  toggle->setAccessibleName(u"Voice"_s);
  auto* segments = screen.add<SegmentedControl>({10, 50, 200, 30}, QStringList{u"History"_s, u"Records"_s},
                                                [this](int index) { heard.push_back(10 + index); });
  auto* dots = screen.add<PageDots>({0, 100, 320, 36}, 2);
  dots->onChange = [this](int page) { heard.push_back(20 + page); };
  // Changes made by code leave no entry in heard. They also set the stage for the touches: the
  // switch is on, the second segment is chosen, and page 7 of two becomes the last page, 1.
  toggle->setOn(true);
  segments->setSelectedIndex(1);
  dots->setCurrentPage(7);

  tap(u"Voice"_s);
  // The tap has already turned the switch off, so a drag towards off changes nothing and adds no
  // entry. In the same way Records is already chosen, and the tap right of the dots finds no
  // further page. What remains is 0 for off, 10 for History and 20 for page 0.
  drag({280, 88}, {240, 88});
  tap(u"Records"_s);
  tap(u"History"_s);
  tapAt({300, 180});
  tapAt({20, 180});
  EXPECT_EQ(heard, (std::vector{0, 10, 20}));
}

TEST_F(ControlsTest, TheSegmentsTitlesShrinkTogether) {
  auto* segments = screen.add<SegmentedControl>({10, 50, 190, 30}, QStringList{u"Game info"_s, u"Comments"_s});
  // Collects the font sizes of the buttons inside the control, one for each segment.
  const auto sizes = [segments] {
    std::vector<int> points;
    for (const QWidget* view : segments->findChildren<QWidget*>()) {
      if (const auto* segment = dynamic_cast<const Button*>(view)) {
        points.push_back(segment->font().pixelSize());
      }
    }
    return points;
  };
  // at(0) throws when no segment is found, whereas Each on its own would pass for an empty list.
  const int roomy = sizes().at(0);
  EXPECT_THAT(sizes(), testing::Each(roomy));
  // The count makes the second title too long for its half.
  segments->setTitle(1, u"Comments (12)"_s);
  const int tight = sizes().at(0);
  EXPECT_LT(tight, roomy);
  EXPECT_THAT(sizes(), testing::Each(tight));
  // The smaller size must not stick: once both titles fit again, they return to the size they
  // started with.
  segments->setTitle(1, u"Comments"_s);
  EXPECT_THAT(sizes(), testing::Each(roomy));
}

TEST_F(ControlsTest, TheSegmentsAreTabsThatTheArrowsChooseRoundTheEnds) {
  screen.add<SegmentedControl>({10, 50, 300, 30}, QStringList{u"Day"_s, u"Week"_s, u"Month"_s},
                               [this](int index) { heard.push_back(index); });
  EXPECT_THAT(readerNames(QAccessible::PageTab), testing::ElementsAre(u"Day"_s, u"Week"_s, u"Month"_s));
  pressKey(Qt::Key_Tab);
  ASSERT_EQ(focusedName(), u"Day"_s);
  // From Day, the keys lead to 1, 2, round the end to 0, and back round the start to 2. Choice and
  // focus move together, so Month ends up with both.
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
    pressKey(key);
  }
  EXPECT_EQ(heard, (std::vector{1, 2, 0, 2}));
  EXPECT_EQ(focusedName(), u"Month"_s);
  const QAccessible::State month = readerNode(QAccessible::PageTab, u"Month"_s)->state();
  EXPECT_TRUE(month.selectable && month.selected);
  EXPECT_FALSE(readerNode(QAccessible::PageTab, u"Day"_s)->state().selected);
}

TEST_F(ControlsTest, AWheelTurnsByDragTapKeyAndName) {
  Wheel& wheel = addWheel();
  // Dragging up by 90 turns two rows on, a tap 40 below the middle takes the next row, 3, and End
  // goes to the last, 9. The title 45 exists only among the minutes, but 5 is in both columns and
  // needs the column in its name.
  drag({115, 400}, {115, 310});
  tapAt({115, 372 + 40});
  pressKey(Qt::Key_End);
  tap(u"45"_s);
  tap(u"5 in column 2"_s);
  EXPECT_EQ(heard, (std::vector{2, 3, 9, 145, 105}));

  // Row 5 of column 1 no longer exists among three rows, so the reload falls back to the last one,
  // 2. A row below zero is then held at 0, and a column that does not exist is ignored.
  minutes = 3;
  wheel.reloadColumn(1);
  EXPECT_EQ(wheel.selectedRow(1), 2);
  wheel.selectRow(-4, 1);
  wheel.selectRow(1, 9);
  EXPECT_EQ(wheel.selectedRow(1), 0);
}

TEST_F(ControlsTest, AValueReadMidSpinIsTheOneOnWhichTheWheelStops) {
  const Wheel& wheel = addWheel();
  finger.flick({205, 450}, {205, 330});
  // Read while the wheel still turns. In the test above a drag of 90 moves two rows, so more than
  // eight after 120 shows that the coasting still to come is counted in.
  const int row = wheel.selectedRow(1);
  EXPECT_GT(row, 8);
  settle();
  EXPECT_TRUE(texts().contains(QString::number(row)));
  // The delegate hears once, of the final row, and not of the rows that pass by.
  EXPECT_EQ(heard, std::vector{100 + row});
}

TEST_F(ControlsTest, AScreenReaderHearsWhetherASwitchIsOnAndWhatAWheelShows) {
  auto* toggle = screen.add<Switch>({210, 10, 94, 27}, false, [this](bool on) { heard.push_back(on); });
  toggle->setAccessibleName(u"Voice"_s);
  QAccessibleInterface* reader = readerNode(QAccessible::CheckBox, u"Voice"_s);
  ASSERT_TRUE(reader);
  EXPECT_FALSE(reader->state().checked);
  reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // On is checked; selected is for one choice among several.
  EXPECT_TRUE(reader->state().checked);
  EXPECT_TRUE(reader->state().checkable);
  EXPECT_FALSE(reader->state().selected);
  EXPECT_EQ(heard, std::vector{1});

  // The hours as numbers, and the minutes by fives.
  prefix = u"h"_s;
  step = 5;
  Wheel& wheel = addWheel();
  wheel.selectRow(7, 0);
  QList<QAccessibleInterface*> drums = readerNodes(QAccessible::SpinBox);
  ASSERT_EQ(drums.size(), 2);
  ASSERT_TRUE(drums[0]->valueInterface() && drums[0]->textInterface());
  // Read as a value, once, and not again in the description: a row's number when each row shows one, else the row.
  EXPECT_EQ(drums[0]->valueInterface()->currentValue(), 7.0);
  // The title h7 is no number, so the value above is the row itself, while the text gives the
  // title in full.
  EXPECT_EQ(drums[0]->textInterface()->text(0, -1), u"h7"_s);
  EXPECT_EQ(drums[0]->valueInterface()->maximumValue(), 9);
  EXPECT_TRUE(drums[0]->text(QAccessible::Description).isEmpty());
  EXPECT_TRUE(drums[0]->text(QAccessible::Name).isEmpty());
  // Here the titles are numbers and the value follows them: the last of 60 rows is 59 * 5 = 295,
  // and one step is 5.
  EXPECT_EQ(drums[1]->valueInterface()->maximumValue(), 295.0);
  EXPECT_EQ(drums[1]->valueInterface()->minimumStepSize(), 5.0);

  // The reader turns a drum as the keys do, to the nearest row that there is, and the delegate hears of it.
  drums[1]->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  pressKey(Qt::Key_Down);
  EXPECT_EQ(drums[1]->textInterface()->text(0, -1), u"5"_s);
  // 22 lies between the rows for 20 and 25 and goes to the nearer, row 4. One step up is then row
  // 5, which reads 25.
  drums[1]->valueInterface()->setCurrentValue(22);
  EXPECT_EQ(drums[1]->valueInterface()->currentValue(), 20.0);
  drums[1]->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(drums[1]->textInterface()->text(0, -1), u"25"_s);
  drums[0]->valueInterface()->setCurrentValue(42);
  EXPECT_EQ(drums[0]->textInterface()->text(0, -1), u"h9"_s);
  // The switch gave 1, the minutes rows 1, 4 and 5, and the hours row 9, since 42 is held at the
  // last row. The selectRow(7, 0) made by code is absent.
  EXPECT_EQ(heard, (std::vector{1, 101, 104, 105, 9}));
  settle();
  EXPECT_EQ(wheel.selectedRow(1), 5);
}

TEST_F(ControlsTest, Gallery) {
  screen.add<SegmentedControl>({12, 12, 296, 30}, QStringList{u"History"_s, u"Records"_s, u"Goals"_s});
  screen.add<Switch>({12, 62, 50, 30}, true);
  screen.add<Switch>({74, 62, 50, 30}, false);
  screen.add<Spinner>({180, 67, 20, 20})->startAnimating();
  screen.add<Spinner>({220, 67, 20, 20}, SpinnerStyle::Gray)->startAnimating();
  screen.add<Spinner>({260, 58, 37, 37}, SpinnerStyle::LargeWhite)->startAnimating();
  auto* bar = screen.add<ProgressBar>({12, 120, 296, 9});
  // Not a number counts as no progress, so a share computed as 0 / 0 shows an empty bar.
  bar->setProgress(std::nan(""));
  EXPECT_EQ(bar->progress(), 0);
  bar->setProgress(0.62, true);
  screen.add<PageDots>({0, 146, 320, 36}, 5)->setCurrentPage(1);
  addWheel().selectRow(30, 1);
  settle();
  shot(u"controls_small"_s);
}

}  // namespace
}  // namespace velora::ui

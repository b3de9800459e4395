/*
 * Shows table screens in a window, drives them with simulated taps and drags, and checks the
 * cells, the texts and the user defaults behind them. A small settings screen supplies switch,
 * picker and action rows. A choice made on a screen it pushes goes into the defaults, and the
 * reload on its next appearance reads it back. The last test follows a pull to refresh by the
 * table's content offset.
 */
#include "common_screen_test.h"
#include "screens/common/pickers/profile_pickers.h"
#include "screens/common/table/refreshable_table_controller.h"

namespace velora::screens {
namespace {

class Settings : public ArrayTableController {
public:
  explicit Settings(const VLTableStyle& style = kVLTableStyleMedium) : ArrayTableController(u"Settings"_s, style) {}

  std::vector<QString> switched;

protected:
  void viewDidLoad() override {
    ArrayTableController::viewDidLoad();
    // The tests find cells by these positions: {0, 2} is the switch, {0, 3} the Games row and {1,
    // 0} the action row.
    setSections({{u"About you"_s,
                  {DDRow::withValue(u"Gender"_s, ScreenClass::of<GenderController>()),
                   DDRow::withValue(u"Height"_s, ScreenClass::of<HeightPickerController>()),
                   DDRow::withBool(u"Speak"_s, u"speak"_s), DDRow::withValue(u"Games"_s, ScreenClass::of<Settings>())}},
                 {{}, {DDRow::withSelector(u"Clear"_s, [this] { setRows({}); })}}});
  }
  // A picker stores its choice while this screen is covered, so the rows have to be read again on
  // return.
  void viewWillAppear(bool) override { reloadData(); }
  QString subtitleStringForValue(const platform::Value& value) const override {
    return value == "Games" ? u"Challenge your friends"_s : QString();
  }
  ui::Image imageForRow(const DDRow& row) override {
    return row.value == "Games" ? ui::Image::named(u"tab_home"_s) : ui::Image();
  }
  void configureCell(VLCellView& cell, const DDRow& row) override {
    ArrayTableController::configureCell(cell, row);
    if (row.value == "Games") {
      displayActiveChallengesViewForCell(cell, 3);
    } else {
      cell.detailLabel().setText(row.drillDownClass.currentValueString());
    }
  }
  void boolSwitchedForRow(const DDRow& row) override {
    switched.push_back(row.userDefaultsKey);
    reloadData();
  }
};

using TableScreens = CommonScreenTest;

TEST_F(TableScreens, ATapOnASwitchRowMovesTheSwitchStoresAndCallsTheHook) {
  const auto screen = std::make_shared<Settings>();
  showInStack(screen);
  tapAt(screen->cellAt({0, 2})->mapTo(&window, QPoint(40, 20)));
  EXPECT_TRUE(defaults.boolean(u"speak"_s));
  EXPECT_TRUE(screen->cellAt({0, 2})->boolSwitch()->isOn());
  EXPECT_EQ(screen->switched.size(), 1U);
  shot(u"common_table"_s);

  // A change made from code moves the switch too but must not call the hook, so the count stays at
  // 1.
  screen->setBool(u"speak"_s, false);
  EXPECT_FALSE(screen->cellAt({0, 2})->boolSwitch()->isOn());
  EXPECT_EQ(screen->switched.size(), 1U);
}

TEST_F(TableScreens, ReusedCellsKeepNothingOfTheirLastRow) {
  const auto screen = std::make_shared<Settings>(kVLTableStyleLarge);
  showInStack(screen);
  shot(u"common_table_large"_s);
  EXPECT_EQ(screen->tableView().rectForRow({0, 3}).height(), 80);
  EXPECT_EQ(screen->tableView().rectForRow({1, 0}).height(), 84);
  // Four plain rows take the place of a switch, pickers and a badge with the count 3, none of
  // which may show through.
  screen->setRows(DDRows(4, DDRow::withValue(u"Plain"_s)));
  settle();
  EXPECT_EQ(texts().count(u"Plain"_s), 4);
  EXPECT_FALSE(texts().contains(u"3"_s));
  for (const ui::IndexPath path : screen->tableView().visibleRows()) {
    EXPECT_EQ(screen->cellAt(path)->accessoryView(), nullptr);
  }
}

TEST_F(TableScreens, AChoiceIsStoredShownByItsRowAndMarkedOnReturn) {
  showInStack(std::make_shared<Settings>());
  tap(u"Gender"_s);
  tap(u"Female"_s);
  EXPECT_EQ(defaults.integer(model::kUDGender), 2);
  EXPECT_TRUE(defaults.boolean(model::kUDUserProfileEdited));
  EXPECT_TRUE(shows(u"About you"_s) && shows(u"Female"_s));
  tap(u"Gender"_s);
  shot(u"common_choice"_s);
  const auto& choice =
      dynamic_cast<GenderController&>(dynamic_cast<ui::NavigationStack&>(*window.rootScreen()).topScreen());
  // The stored value is not the row index: Female is stored as 2 but is row 0.
  EXPECT_EQ(choice.selectionIndexPath(), (ui::IndexPath{0, 0}));
  back();

  tap(u"Height"_s);
  // The wheel is left untouched, so Done alone has to store a height.
  tap(u"Done"_s);
  EXPECT_GT(defaults.real(model::kUDHeight), 0);
  tap(u"Clear"_s);
  EXPECT_FALSE(shows(u"Gender"_s));
}

TEST_F(TableScreens, PullingPastTheThresholdRefreshes) {
  const auto screen = std::make_shared<RefreshableTableController>(u"History"_s);
  showInStack(screen);
  // A pull of 40 points stays below the threshold; the one of 300 points further down passes it.
  drag({160, 100}, {160, 140});
  EXPECT_FALSE(screen->isLoading());

  drag({160, 100}, {160, 400});
  EXPECT_TRUE(shows(u"Loading..."_s));
  // During the load the table rests 52 points down, and goes back to 0 afterwards.
  EXPECT_EQ(screen->tableView().contentOffset().y(), -52);
  // Gives the second pull a time to show after "Last Updated".
  defaults.set(model::kUDHistorySyncDate, platform.loop.now());
  wait(3);
  EXPECT_EQ(screen->tableView().contentOffset().y(), 0);

  finger.press({160, 100});
  finger.moveTo({160, 130});
  finger.moveTo({160, 400});
  wait(0.3);
  EXPECT_TRUE(shows(u"Release to update..."_s) && shows(u"Last Updated"_s));
  shot(u"common_pull"_s);
  // The pull is already past the threshold, so only switching the refresh off keeps the release
  // from starting a load.
  screen->setPullRefreshEnabled(false);
  finger.release({160, 400});
  EXPECT_FALSE(screen->isLoading());
}

}  // namespace
}  // namespace velora::screens

/*
 * Checks the two-column pickers at two levels: PickerColumns alone, for rounding, limits and
 * names, and the controllers in a window, for what a tap stores. The units are read from the user
 * defaults, so tests that need metric wheels change the settings before they build the columns.
 * Values go in and out in the stored unit, such as grams or seconds, while the wheels show the
 * runner's unit.
 */
#include "common_screen_test.h"
#include "screens/common/pickers/goal_pickers.h"
#include "screens/common/pickers/profile_pickers.h"

namespace velora::screens {
namespace {

using Type = model::VLNumberType;

class Pickers : public CommonScreenTest {
protected:
  // The expected rows and names count on these units, so they are set here and not left to the
  // registered defaults.
  Pickers() {
    defaults.set(model::kUDUnits, model::VLUnits::English);
    defaults.set(model::kUDDistanceUnits, model::VLDistanceUnits::Miles);
  }

  void open(ui::ScreenPtr picker) {
    // A screen named "Opener" lies beneath, so a test can tell by its name that the picker has
    // closed.
    showBlank(u"Opener"_s);
    window.present(std::move(picker));
    settle();
  }
};

// Joins the chosen titles of both columns: 2.7 miles reads "2|7".
std::string wheelText(const PickerColumns& columns) {
  return u"%1|%2"_s.arg(columns.title(columns.selectedRow(0), 0), columns.title(columns.selectedRow(1), 1))
      .toStdString();
}

TEST_F(Pickers, OpenOnTheNearestValueWithinTheLimits) {
  // 1790 s is 29.8 minutes and opens on 30, and 1e12 s is held at the upper limit, 43140 s or
  // 11:59. 160 cm is 62.99 inches, so 5 feet 3. A NaN opens on the lower limit, 3.5 minutes or
  // 3:30. A distance of 0 opens on 0.1 even with a limit of 0, and where the limits are crossed,
  // 3.97 above 2, the lower one wins, rounded to 4.0.
  const std::vector<std::pair<PickerColumns, std::string>> cases{
      {{Type::Duration, 1790, 60, 43140, false}, "0|30"},   {{Type::Duration, 900, 600, 1800, false}, "0|15"},
      {{Type::Duration, 1e12, 60, 43140, false}, "11|59"},  {{Type::Distance, 3.14159, 0.1, 100, false}, "3|1"},
      {{Type::Distance, 3.14159, 0.1, 100, true}, "3|14"},  {{Type::Distance, 0, 0, 100, false}, "0|1"},
      {{Type::Distance, 1, 3.97, 2, false}, "4|0"},         {{Type::Pace, 8.999, 3, 20, false}, "9|0"},
      {{Type::Pace, std::nan(""), 3.5, 20, false}, "3|30"}, {{Type::Height, 182.5, 120, 243.84, false}, "6|0"},
      {{Type::Height, 160, 120, 243.84, false}, "5|3"},     {{Type::Weight, 68038, 10000, 181436.948, false}, "150|.0"},
      {{Type::Hundredths, 2.999, 0, 9, false}, "3|0"},
  };
  for (const auto& [columns, expected] : cases) {
    EXPECT_EQ(wheelText(columns), expected);
  }
  defaults.set(model::kUDUnits, model::VLUnits::Metric);
  // The value read back is that of the row, not the one passed in: 182.3 cm becomes 182.5, and
  // 68038 g becomes 68.0 kg, which is 68000 g.
  EXPECT_EQ(PickerColumns(Type::Height, 182.3, 120, 243.84, false).value(), 182.5);
  EXPECT_EQ(PickerColumns(Type::Weight, 68038, 10000, 181436.948, false).value(), 68000);
}

TEST_F(Pickers, TheSecondColumnNarrowsAtEitherEndAndKeepsItsValue) {
  // From 1.4 to 3.2 the first column holds 1, 2 and 3. Under 2 all ten tenths are allowed, under 1
  // the six from .4 to .9, and under 3 the three from .0 to .2.
  PickerColumns columns(Type::Distance, 2.7, 1.4, 3.2, false);
  EXPECT_EQ(columns.rowCount(1), 10);
  columns.select(0, 0);
  EXPECT_EQ(wheelText(columns), "1|7");
  EXPECT_EQ(columns.rowCount(1), 6);
  // The 7 is not allowed under 3, so it is held at 2. It is not remembered: back under 1 the 2 is
  // carried over and raised to the lowest tenth there, 4.
  columns.select(2, 0);
  EXPECT_EQ(wheelText(columns), "3|2");
  EXPECT_EQ(columns.rowCount(1), 3);
  columns.select(0, 0);
  EXPECT_EQ(wheelText(columns), "1|4");
}

// A screen reader hears what each drum counts in the units shown, and the figure with what it measures.
TEST_F(Pickers, TheDrumsSayTheirUnitsAndTheFigureWhatItMeasures) {
  struct Case {
    PickerColumns columns;
    std::pair<QString, QString> names;
  };
  const auto check = [](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(std::pair(c.columns.name(0), c.columns.name(1)), c.names);
    }
  };
  check({
      {{Type::Height, 160, 120, 243.84, false}, {u"Feet"_s, u"Inches"_s}},
      {{Type::Weight, 68038, 10000, 181436.948, false}, {u"Pounds"_s, u"Tenths"_s}},
      {{Type::Distance, 3, 0.1, 100, false}, {u"Miles"_s, u"Tenths"_s}},
      {{Type::Distance, 3, 0.1, 100, true}, {u"Miles"_s, u"Hundredths"_s}},
      {{Type::Duration, 900, 60, 43140, false}, {u"Hours"_s, u"Minutes"_s}},
      {{Type::Pace, 9, 3, 20, false}, {u"Minutes"_s, u"Seconds"_s}},
  });
  open(std::make_shared<WeightPickerController>());
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Contains(u"Weight 150.0 lbs"_s));
  // The bare figure must not be there as well, or a screen reader would say it twice.
  EXPECT_THAT(readerNames(QAccessible::StaticText), testing::Not(testing::Contains(u"150.0 lbs"_s)));
  EXPECT_THAT(readerNames(QAccessible::SpinBox), testing::ElementsAre(u"Pounds"_s, u"Tenths"_s));

  // Two settings are changed because height and weight follow the first and distance the second.
  // The columns of the second list are built after that.
  defaults.set(model::kUDUnits, model::VLUnits::Metric);
  defaults.set(model::kUDDistanceUnits, model::VLDistanceUnits::Kilometers);
  check({
      {{Type::Height, 160, 120, 243.84, false}, {u"Centimeters"_s, u"Tenths"_s}},
      {{Type::Weight, 68038, 10000, 181436.948, false}, {u"Kilograms"_s, u"Tenths"_s}},
      {{Type::Distance, 3, 0.1, 100, false}, {u"Kilometers"_s, u"Tenths"_s}},
  });
}

TEST_F(Pickers, AFasterGoalIsStoredAsASpeedWithItsFactor) {
  open(std::make_shared<VLPickerController>(
      PickerSetup{u"How fast?"_s, Type::Pace, 9, 3, 20, model::kUDDoMoreFasterSpeed}));
  tap(u"8 in column 1"_s);
  tap(u"Done"_s);
  // The pace of 8 minutes a mile is stored in metres a second: 1609.344 m in 480 s, about 3.353.
  // The factor compares it with the 9 minutes that the picker opened on: 9 / 8 = 1.125.
  EXPECT_NEAR(defaults.real(model::kUDDoMoreFasterSpeed), 1609.344 / 480, 1e-5);
  EXPECT_NEAR(defaults.real(model::kUDDoMoreFactor), 1.125, 1e-6);
  EXPECT_EQ(model::currentDoMoreMode(), model::VLDoMoreMode::Faster);
  EXPECT_TRUE(shows(u"Opener"_s));
}

TEST_F(Pickers, ZeroCannotBeStoredAndAStartOfZeroGivesNoInfiniteFactor) {
  open(std::make_shared<VLPickerController>(
      PickerSetup{u"How long?"_s, Type::Duration, 0, 0, 7200, model::kUDDoMoreLongerSeconds}));
  // The wheels open on 0 hours and 0 minutes, and Done cannot be tapped until one of them moves.
  EXPECT_FALSE(tryTap(u"Done"_s));
  tap(u"5 in column 2"_s);
  tap(u"Done"_s);
  EXPECT_EQ(defaults.real(model::kUDDoMoreLongerSeconds), 300);
  // 300 s against a start of 0 would be a division by zero, so the factor is stored as 1.
  EXPECT_EQ(defaults.real(model::kUDDoMoreFactor), 1);
}

TEST_F(Pickers, AWeightIsStoredInWholeGramsAndCancelStoresNothing) {
  EXPECT_EQ(WeightPickerController().currentValueString(), u"(not set)"_s);
  open(std::make_shared<WeightPickerController>());
  // With no weight stored the wheels open on 150.0 lbs, so this row makes it 150.5.
  tap(u".5"_s);
  shot(u"common_weight"_s);
  tap(u"Done"_s);
  // 150.5 lbs is 68265.65 g; the fraction is dropped, not rounded up to 68266.
  EXPECT_EQ(defaults.value(model::kUDWeight), 68265);

  open(std::make_shared<WeightPickerController>());
  tap(u"151"_s);
  tap(u"Cancel"_s);
  EXPECT_EQ(defaults.value(model::kUDWeight), 68265);

  open(std::make_shared<RunDurationPickerController>());
  tap(u"11 in column 1"_s);
  shot(u"common_duration"_s);
}

TEST_F(Pickers, TheCustomDistanceRowIsChosenBeforeItsPickerOpens) {
  defaults.set(model::kUDRunDistanceCustom, 5000);
  showInStack(std::make_shared<RunDistanceController>());
  shot(u"common_distances"_s);
  tap(u"Custom"_s);
  EXPECT_TRUE(shows(u"Set your own mile marker"_s));
  tap(u"Cancel"_s);
  // The choice of the row outlasts the cancelled picker, and the earlier custom distance stays:
  // 5000 m is 3.107 miles, shown as 3.1.
  EXPECT_EQ(model::currentRunDistance(), model::VLDistance::Custom);
  EXPECT_TRUE(shows(u"3.1 mi"_s));
}

}  // namespace
}  // namespace velora::screens

/*
 * Checks how calibration runs change the two stride tables, one for the accelerometer and one for
 * location, and how undo and profile changes affect them. The first tests work on the tables
 * directly; the last goes through a Calibrator and the hub down to the stored file. Strides are
 * compared in centimeters, and whole table sets by their encoded bytes.
 */
#include "engine/hub/calibrator.h"
#include "engine/hub/processor_state.h"
#include "support/hub/hub_fixture.h"

namespace velora::engine {
namespace {

using enum CalibrationResult;

constexpr CalibrationOptions kIndoors{.commit = true};
constexpr CalibrationOptions kOutdoors{.commit = true, .locationMode = true};

// Comparing encoded bytes covers everything about the tables that is stored, not just the strides,
// so a changed counter or undo entry would show too.
ByteBuffer bytesOf(const CalibrationTables& tables) {
  return ProcessorState{.tables = tables}.encode();
}

TEST(CalibrationTables, BothLearnUntilEachHasHadARunOfItsOwn) {
  CalibrationTables tables;
  const double average = strideCm(tables.accel.table);
  ASSERT_EQ(tables.adjust(evenRun(), 1300, kIndoors), Ok);
  const double learnt = strideCm(tables.accel.table);
  EXPECT_GT(learnt, average);
  // No outdoor run has been committed yet, so the indoor one teaches the location table as well.
  EXPECT_EQ(strideCm(tables.location.table), learnt);

  ASSERT_EQ(tables.adjust(evenRun(), 900, kOutdoors), Ok);
  EXPECT_EQ(strideCm(tables.accel.table), learnt);
  EXPECT_LT(strideCm(tables.location.table), learnt);

  // Undo reaches back one run. It also ends the split, so the location table follows the indoor
  // run again.
  EXPECT_TRUE(tables.undo());
  EXPECT_FALSE(tables.undo());
  EXPECT_FALSE(tables.areSplit());
  EXPECT_EQ(strideCm(tables.location.table), learnt);
}

TEST(CalibrationTables, AnAutomaticAdjustmentFillsTheCounterAndCannotBeUndone) {
  CalibrationTables tables;
  tables.adjust(evenRun(), 1100, kOutdoors);
  tables.adjust(evenRun(), 1200, {.commit = true, .locationMode = true, .autoCal = true});
  // The automatic run also takes away the undo that the manual run before it had left. A later
  // manual run can be undone again.
  EXPECT_FALSE(tables.undo());
  tables.adjust(evenRun(), 1100, kOutdoors);
  EXPECT_TRUE(tables.undo());
  EXPECT_EQ(tables.location.adjustments, 3);
}

TEST(CalibrationTables, DryAndRefusedRunsChangeNothing) {
  CalibrationTables tables;
  // Without commit the result is still worked out and returned, but nothing is kept.
  EXPECT_EQ(tables.adjust(evenRun(), 1300, {}), Ok);
  EXPECT_EQ(tables.adjust({}, 1300, kIndoors), Unsuitable);
  for (const double meters : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
    EXPECT_EQ(tables.adjust(evenRun(), meters, kIndoors), Unsuitable) << meters;
  }
  EXPECT_EQ(bytesOf(tables), bytesOf(CalibrationTables()));
}

using CalibratorTest = HubFixture;

TEST_F(CalibratorTest, AnUpdatedProfileKeepsWhatRunsTaughtAndAnInitialOneDoesNot) {
  Calibrator calibrator(*hub_, {});
  hub_->adjustCalibrationWithSteps(evenRun(), 1400, kIndoors);
  const double learnt = strideCm(hub_->currentCalibrationTable());
  calibrator.updateUserProfile(180, 75'000, 0, Gender::Female);
  // 180 cm rounds to 71 inches and 75,000 g to 165 pounds; the 0 in third place is replaced by 35.
  EXPECT_EQ(hub_->profile(), (UserProfile{71, 165, 35, true}));
  EXPECT_EQ(strideCm(hub_->currentCalibrationTable()), learnt);
  // The file is read back without any further call, so the update itself must have saved the
  // profile.
  const auto stored = files_.dataFromItem(Domain::Documents, "activity/ap.dat");
  EXPECT_EQ(ProcessorState::decode(stored.value()).tables.profile, hub_->profile());

  // Values that cannot be used fall back to the default profile, and an initial profile discards
  // what was learnt, so nothing is left to undo.
  calibrator.setInitialCalibrationWithUserProfile(std::nan(""), -1, 0, Gender::NotGiven);
  EXPECT_EQ(bytesOf(hub_->calibrationTables()), bytesOf(CalibrationTables()));
  EXPECT_EQ(calibrator.undoLastCalibration(), Failed);
}

}  // namespace
}  // namespace velora::engine

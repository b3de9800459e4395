/*
 * Two step tables, for accel and location mode, change here through the profile, adjustments and a
 * single level of undo. While `areSplit` is false, `setProfile` and `store` copy one table over
 * the other to keep them equal. Adjusting and undoing both work on a copy and end in `store`.
 */
#include "engine/hub/calibration_tables.h"

#include <cmath>

#include "engine/location/saturate.h"

namespace velora::engine {

// Zero means not given and takes the default; `isFemale` has no such mark and is kept as it is.
UserProfile UserProfile::completed() const {
  const UserProfile average;
  return {.heightIn = heightIn != 0 ? heightIn : average.heightIn,
          .weightLbs = weightLbs != 0 ? weightLbs : average.weightLbs,
          .ageYears = ageYears != 0 ? ageYears : average.ageYears,
          .isFemale = isFemale};
}

CalibrationTables::CalibrationTables() {
  profile.build(accel.table);
  accel.undoCopy = accel.table;
  location = accel;
}

void CalibrationTables::setProfile(const UserProfile& newProfile, bool shouldResetTable) {
  if (shouldResetTable) {
    *this = {};
  }
  profile = newProfile.completed();
  profile.build(accel.table);
  profile.build(location.table);
  if (!areSplit()) {
    accel.table = location.table;
  }
}

CalibrationResult CalibrationTables::adjust(std::span<const StepData> steps, double distanceMeters,
                                            CalibrationOptions options) {
  // Only the last step makes the table adjust itself or refuse.
  if (steps.empty() || !std::isfinite(distanceMeters)) {
    return CalibrationResult::Unsuitable;
  }
  // Working on a copy leaves the stored table untouched when a step is refused or nothing is to be
  // committed.
  MotionCalibration table = mode(options.locationMode).table;
  table.startCalibrationAdjust(saturateToUnsigned(distanceMeters * 100), /*useRecordedDistance=*/false);
  for (const StepData& step : steps) {
    // Comparing addresses marks only the final element as last, even if an earlier step has equal
    // values.
    if (!table.addCalibrationAdjustmentSlot(step.distanceCm, step.activeTimeMs, 1, &step == &steps.back())) {
      return CalibrationResult::Unsuitable;
    }
  }
  if (!options.commit) {
    return CalibrationResult::Ok;
  }
  if (options.autoCal) {
    location.adjustments = kMaxAdjustments;
    // An automatic adjustment saves no undo copy, so a pending undo of the location table is
    // dropped, while one of the accel table survives.
    canUndo = canUndo && !undoIsLocationMode;
  }
  apply(table, /*savePrevForUndo=*/!options.autoCal, options.locationMode);
  return CalibrationResult::Ok;
}

void CalibrationTables::apply(const MotionCalibration& table, bool savePrevForUndo, bool locationMode) {
  if (savePrevForUndo) {
    Mode& target = mode(locationMode);
    if (target.adjustments < kMaxAdjustments) {
      ++target.adjustments;
    }
    // The copy must be taken before `store` overwrites the table. It replaces that mode's earlier
    // copy.
    target.undoCopy = target.table;
    canUndo = true;
    undoIsLocationMode = locationMode;
  }
  store(table, locationMode);
}

bool CalibrationTables::undo() {
  if (!canUndo) {
    return false;
  }
  Mode& target = mode(undoIsLocationMode);
  MotionCalibration table = target.undoCopy;
  // The profile may have changed since the copy was taken, so the table is built for the current
  // one.
  profile.build(table);
  // A full counter may stand for any number of adjustments, so it stays.
  if (target.adjustments > 0 && target.adjustments < kMaxAdjustments) {
    --target.adjustments;
  }
  store(table, undoIsLocationMode);
  canUndo = false;
  return true;
}

void CalibrationTables::store(const MotionCalibration& table, bool locationMode) {
  mode(locationMode).table = table;
  if (!areSplit()) {
    mode(!locationMode).table = table;
  }
}

}  // namespace velora::engine

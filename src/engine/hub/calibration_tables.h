#pragma once

#include <cstdint>
#include <span>

#include "engine/hub/activity_data.h"
#include "engine/motion/motion_calibration.h"

namespace velora::engine {

enum class CalibrationResult {
  Ok = 0,
  /// Also: there was nothing to undo.
  Failed = 1,
  NoSuchRecording = 3,
  /// Nothing can be learnt from this run, or the distance cannot be true.
  Unsuitable = 4,
};

struct UserProfile {
  /// With the default in place of each measure that is 0.
  UserProfile completed() const;
  /// Fits a table to this runner. Strides that a run has adjusted are kept.
  void build(MotionCalibration& table) const { table.buildTable(heightIn, weightLbs, ageYears, isFemale); }

  std::uint8_t heightIn = 68;
  std::uint16_t weightLbs = 159;
  std::uint8_t ageYears = 35;
  bool isFemale = false;

  bool operator==(const UserProfile&) const = default;
};

struct CalibrationOptions {
  /// Without it the run is only judged, and nothing changes.
  bool commit = false;
  /// The run was recorded with GPS.
  bool locationMode = false;
  /// The distance is what GPS measured. Such an adjustment cannot be undone.
  bool autoCal = false;
};

/// The runner's profile and two step tables: one for runs by the accelerometer alone, one for runs with GPS.
/// Until each has been adjusted by a run of its own kind, what is learnt from either kind goes into both.
struct CalibrationTables {
  static constexpr std::uint8_t kMaxAdjustments = 3;

  struct Mode {
    MotionCalibration table;
    MotionCalibration undoCopy;
    std::uint8_t adjustments = 0;
  };

  CalibrationTables();

  Mode& mode(bool locationMode) { return locationMode ? location : accel; }
  const Mode& mode(bool locationMode) const { return locationMode ? location : accel; }
  bool areSplit() const { return accel.adjustments > 0 && location.adjustments > 0; }

  void setProfile(const UserProfile& newProfile, bool shouldResetTable);
  /// Learns from the steps of a run whose true length is known.
  CalibrationResult adjust(std::span<const StepData> steps, double distanceMeters, CalibrationOptions options);
  void apply(const MotionCalibration& table, bool savePrevForUndo, bool locationMode);
  /// There is one step of undo. False when it has been used.
  bool undo();

  UserProfile profile;
  Mode accel;
  Mode location;
  bool canUndo = false;
  bool undoIsLocationMode = false;

private:
  void store(const MotionCalibration& table, bool locationMode);
};

}  // namespace velora::engine

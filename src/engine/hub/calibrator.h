#pragma once

#include <functional>
#include <string>

#include "engine/hub/calibration_tables.h"

namespace velora::engine {

class ActivityProcessor;

/// Any other value counts as male.
enum class Gender { NotGiven = 0, Male = 1, Female = 2 };

/// Fits the step tables to the runner: by the profile, and by runs whose true length is known.
class Calibrator {
public:
  /// Calibrates against the recording of that id and commits, or answers `NoSuchRecording`.
  using RecordingCalibration = std::function<CalibrationResult(const std::string& id, double distanceMeters)>;

  Calibrator(ActivityProcessor& hub, RecordingCalibration calibrateRecording);

  /// Forgets what runs have taught. A measure of 0 stands for that of an average adult.
  void setInitialCalibrationWithUserProfile(double heightCm, int weightGrams, double ageYears, Gender gender);
  /// The same, but keeps what runs have taught.
  void updateUserProfile(double heightCm, int weightGrams, double ageYears, Gender gender);

  CalibrationResult calibrateWithActivityRecordingId(const std::string& id, double distanceMeters);
  /// The same in place of the last calibration, which stays if this one is refused.
  CalibrationResult recalibrateWithActivityRecordingId(const std::string& id, double distanceMeters);
  /// `Failed` when there is nothing to undo. There is one step of undo.
  CalibrationResult undoLastCalibration();

private:
  ActivityProcessor& hub_;
  RecordingCalibration calibrateRecording_;
};

}  // namespace velora::engine

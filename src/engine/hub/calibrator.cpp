/*
 * Turns a runner's metric measures into the whole inches, pounds and years of a profile, and hands
 * profiles and undos to the hub, which holds the step tables. Learning from a recording goes
 * through the callback given at construction instead. Recalibration relies on both reaching the
 * same tables, as it undoes in the hub and then learns through the callback.
 */
#include "engine/hub/calibrator.h"

#include <utility>

#include "engine/hub/activity_processor.h"
#include "engine/location/saturate.h"

namespace velora::engine {
namespace {

constexpr double kInchesPerCm = 0.393700787;
constexpr double kPoundsPerGram = 0.00220462262;

UserProfile toProfile(double heightCm, int weightGrams, double ageYears, Gender gender) {
  // The added half rounds to the nearest unit, so 170 cm, or 66.9 inches, becomes 67. Age gets
  // none and counts completed years.
  return {.heightIn = saturateTo<std::uint8_t>(heightCm * kInchesPerCm + 0.5),
          .weightLbs = saturateTo<std::uint16_t>(weightGrams * kPoundsPerGram + 0.5),
          .ageYears = saturateTo<std::uint8_t>(ageYears),
          .isFemale = gender == Gender::Female};
}

}  // namespace

Calibrator::Calibrator(ActivityProcessor& hub, RecordingCalibration calibrateRecording)
    : hub_(hub), calibrateRecording_(std::move(calibrateRecording)) {}

void Calibrator::setInitialCalibrationWithUserProfile(double heightCm, int weightGrams, double ageYears,
                                                      Gender gender) {
  hub_.setUserProfile(toProfile(heightCm, weightGrams, ageYears, gender), /*shouldResetTable=*/true);
}

void Calibrator::updateUserProfile(double heightCm, int weightGrams, double ageYears, Gender gender) {
  hub_.setUserProfile(toProfile(heightCm, weightGrams, ageYears, gender), /*shouldResetTable=*/false);
}

CalibrationResult Calibrator::calibrateWithActivityRecordingId(const std::string& id, double distanceMeters) {
  return calibrateRecording_(id, distanceMeters);
}

CalibrationResult Calibrator::recalibrateWithActivityRecordingId(const std::string& id, double distanceMeters) {
  // The undo changes the tables and uses up the single undo step, so only a copy taken before it
  // can bring both back after a refusal.
  const CalibrationTables before = hub_.calibrationTables();
  undoLastCalibration();
  const CalibrationResult result = calibrateWithActivityRecordingId(id, distanceMeters);
  if (result != CalibrationResult::Ok) {
    hub_.restoreCalibrationTables(before);
  }
  return result;
}

CalibrationResult Calibrator::undoLastCalibration() {
  return hub_.undoAdjustCalibrationWithSteps() ? CalibrationResult::Ok : CalibrationResult::Failed;
}

}  // namespace velora::engine

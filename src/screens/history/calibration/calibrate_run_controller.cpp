#include "screens/history/calibration/calibrate_run_controller.h"

#include <cmath>

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "model/settings/calculations.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/sync/run_synchronizer.h"
#include "ui/controls/label.h"
#include "ui/dialogs/alert.h"

namespace velora::screens {
namespace {

using platform::localized;

// The step engine is never out by more than this factor, either way.
constexpr double kLargestCorrection = 2;

PickerSetup setupFor(const model::Workout& run) {
  const double measured = model::distanceInCurrentUnits(run.recordedDistance());
  // By way of the text, so that the wheel opens on the very figure that the summary shows.
  const QString shown =
      model::distanceStringConvertedForCurrentVLDistanceUnits(run.distance(), true, platform::Rounding::Down);
  return {.prompt = localized(u"How far did you really run?"_s),
          .numberType = model::VLNumberType::Hundredths,
          .initialValue = platform::currentLocale().toDouble(shown),
          .minValue = measured / kLargestCorrection,
          .maxValue = measured * kLargestCorrection,
          .userDefaultsKey = {}};
}

}  // namespace

CalibrateRunController::CalibrateRunController(std::shared_ptr<model::Workout> workout)
    : VLPickerController(setupFor(*workout)), workout_(std::move(workout)) {}

double CalibrateRunController::metersForPickedValue(double value) {
  // Distances are shown rounded down, so the middle of the hundredth is what reads back as the value picked.
  const float middle = (std::round(static_cast<float>(value) * 100) + 0.5F) / 100;
  return model::distanceInMetersFromCurrentUnits(middle);
}

void CalibrateRunController::viewDidLoad() {
  VLPickerController::viewDidLoad();
  resultLabel().setTextColor(ui::theme::kAccent);
}

QString CalibrateRunController::resultText() const {
  return platform::localizedStringWithFormat(localized(u"%.2f %@"_s), currentValue(),
                                             model::currentDistanceUnitsAbbreviation());
}

QString CalibrateRunController::figureName() const {
  return localized(u"Distance"_s);
}

QString CalibrateRunController::nameForColumn(ui::Wheel& wheel, int column) {
  return column == 0 ? model::currentDistanceUnitsString() : VLPickerController::nameForColumn(wheel, column);
}

void CalibrateRunController::done() {
  auto& synchronizer = sync::RunSynchronizer::sharedSynchronizer();
  if (!workout_->calibrateWithDistance(metersForPickedValue(currentValue()))) {
    ui::showAlert({localized(u"Calibration Error"_s),
                   localized(u"Your calibration distance is too far off. Try setting it closer."_s),
                   localized(u"OK"_s)});
  } else if (sync::VLSession::session().loggedIn() && synchronizer.shouldAutoSync()) {
    synchronizer.syncWorkout(workout_);
  }
  cancel();
}

}  // namespace velora::screens

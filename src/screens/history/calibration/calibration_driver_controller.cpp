/*
 * Lays out a modal offer at fixed positions, with the run's distance as a large figure, and passes
 * the runner's answer to a weakly held delegate. Three buttons lead to two outcomes. Accepting
 * reports true and leaves the screen up, while "Not Now" and the close button both dismiss the
 * screen and report false. Either answer is tracked, whether or not a delegate is there to hear
 * it.
 */
#include "screens/history/calibration/calibration_driver_controller.h"

#include "model/format/number_text.h"
#include "model/format/setting_names.h"
#include "model/records/workout.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/common/widgets/vl_multi_label.h"
#include "services/analytics/page_tracking.h"
#include "ui/controls/button.h"
#include "ui/controls/image_view.h"
#include "ui/controls/label.h"

namespace velora::screens {

namespace theme = ui::theme;
using platform::localized;

CalibrationDriverController::CalibrationDriverController(std::shared_ptr<model::Workout> workout)
    : workout_(std::move(workout)) {}

void CalibrationDriverController::viewDidLoad() {
  addTexts();
  addButtons();
}

void CalibrationDriverController::addTexts() {
  // Rounding down keeps a run that falls just short of a mark from being shown as having reached
  // it.
  auto* distance = view().add<VLMultiLabel>(
      {20, 40, 280, 124},
      model::distanceStringConvertedForCurrentVLDistanceUnits(workout_->distance(), true, platform::Rounding::Down),
      theme::figureFont(84));
  distance->setObjectName(u"distanceLabel"_s);
  distance->setSuffixText(model::currentDistanceUnitsAbbreviation());
  distance->setSuffixScale(0.5);
  distance->setAlignment(Qt::AlignHCenter);
  distance->setReflection(true);
  // Only its size says that the figure is the run's distance, which a screen reader cannot hear.
  distance->setAccessibleName(localized(u"Distance"_s) + u' ' + distance->shownTexts().value(0));
  view().add<ui::ImageView>({20, 162, 280, 40}, ui::Image::named(u"calibration_ruler"_s));

  auto* title = view().add<ui::Label>({20, 216, 280, 32}, localized(u"Fine-Tune Your Run"_s), theme::boldFont(24));
  title->setObjectName(u"calibrationTitle"_s);
  title->setAlignment(Qt::AlignCenter);
  // The frame is fixed, so a long translation shrinks to fit, down to the caption size.
  title->setShrinksToFit(theme::kCaptionFontSize);

  auto* description = view().add<ui::Label>(
      {20, 252, 280, 84},
      localized(u"If you know the exact distance of your run, you can adjust it now to increase the accuracy of your "
                "run data."_s),
      theme::font(16), theme::kSecondaryText);
  description->setObjectName(u"calibrationDescription"_s);
  description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  description->setNumberOfLines(0);
  description->setShrinksToFit(theme::kCaptionFontSize);
}

void CalibrationDriverController::addButtons() {
  view()
      .add<ui::Button>({20, 340, 280, 50}, localized(u"Calibrate"_s), ui::ButtonStyle::Primary, [this] { calibrate(); })
      ->setObjectName(u"calibrateButton"_s);

  auto* notNow = view().add<ui::Button>({20, 400, 280, 44}, localized(u"Not Now"_s), ui::ButtonStyle::Normal,
                                        [this] { cancel(); });
  notNow->setObjectName(u"cancelButton"_s);
  // Escape gives the same answer as this button, so leaving by key also reaches the delegate as a
  // refusal.
  notNow->setAnswersEscape(true);

  view()
      .add<ui::Button>({272, 4, 44, 44}, ui::Image::named(u"calibration_close"_s), localized(u"Close"_s),
                       [this] { cancel(); })
      ->setObjectName(u"closeButton"_s);
}

// Does not dismiss the screen: with no delegate set, the offer stays up and the tap is merely
// tracked.
void CalibrationDriverController::calibrate() {
  if (delegate_) {
    delegate_->calibrationDriver(*this, true);
  }
  analytics::trackPageName(u"calibrate_driver>calibrate"_s);
}

void CalibrationDriverController::cancel() {
  // Dismissal starts before the delegate hears of it, so the delegate must not dismiss the offer
  // again. The controller is still used after this call, and so has to outlive it.
  dismiss();
  if (delegate_) {
    delegate_->calibrationDriver(*this, false);
  }
  analytics::trackPageName(u"calibrate_driver>no_thanks"_s);
}

}  // namespace velora::screens

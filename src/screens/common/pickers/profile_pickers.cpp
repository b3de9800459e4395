/*
 * Asks for the user's height, weight, gender and distance units, and keeps each under its own key
 * in the defaults. Height and weight are wheels whose limits are given in centimeters and grams,
 * whatever units are shown; the other two are short lists. Height, weight and gender refresh the
 * calibrator from the defaults before their screens go, so the new value has to be stored by then.
 */
#include "screens/common/pickers/profile_pickers.h"

#include "model/activity/engine_adapters.h"
#include "model/format/setting_names.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "services/analytics/page_tracking.h"

namespace velora::screens {
namespace {

using model::VLNumberType;
using platform::localized;

// Opens at 160.0 cm, or at 63 inches, which the wheel shows as 5 feet 3.
constexpr double kUsualHeightCm = 160;
// In feet and inches this is 47.2 inches, cut to 3 feet 11.
constexpr double kLeastHeightCm = 120;
// 8 feet.
constexpr double kGreatestHeightCm = 243.84;
// 150 and 400 pounds.
constexpr double kUsualWeightGrams = 68038;
// 181.4 kg is cut to 181 and offered up to 181.5; in pounds the wheel ends at 400.5.
constexpr double kGreatestWeightGrams = 181436.948;
constexpr double kLeastWeightGrams = 10000;

// Zero or less counts as not set. The usual value only places the wheel and is not stored until
// the user finishes.
double storedOr(const QString& key, double usual) {
  const double stored = platform::UserDefaults::standard().real(key);
  return stored > 0 ? stored : usual;
}

// Shows that nothing is set, even though the wheel would open on a usual value.
QString measureText(double measure, VLNumberType type) {
  return measure > 0 ? model::stringForNumberWithType(measure, type) : localized(u"(not set)"_s);
}

}  // namespace

HeightPickerController::HeightPickerController()
    : VLPickerController({.prompt = localized(u"Tell us your height to better calculate your distance."_s),
                          .numberType = VLNumberType::Height,
                          .initialValue = storedOr(model::kUDHeight, kUsualHeightCm),
                          .minValue = kLeastHeightCm,
                          .maxValue = kGreatestHeightCm,
                          .userDefaultsKey = model::kUDHeight},
                         localized(u"Height"_s)) {}

QString HeightPickerController::userDefaultsKey() const {
  return model::kUDHeight;
}

QString HeightPickerController::stringForValue(const platform::Value& centimeters) const {
  return measureText(centimeters.toDouble(), VLNumberType::Height);
}

void HeightPickerController::done() {
  // The calibrator reads the defaults, so storing has to come first. The base's `done` stores the
  // same value again, then tells the delegate and closes.
  storeValue();
  model::updateCalibratorWithVLDefaults();
  VLPickerController::done();
}

WeightPickerController::WeightPickerController()
    : VLPickerController({.prompt = localized(u"Tell us your weight to better calculate calories burned."_s),
                          .numberType = VLNumberType::Weight,
                          .initialValue = storedOr(model::kUDWeight, kUsualWeightGrams),
                          .minValue = kLeastWeightGrams,
                          .maxValue = kGreatestWeightGrams,
                          .userDefaultsKey = model::kUDWeight},
                         localized(u"Weight"_s)) {}

QString WeightPickerController::userDefaultsKey() const {
  return model::kUDWeight;
}

QString WeightPickerController::stringForValue(const platform::Value& grams) const {
  return measureText(grams.toDouble(), VLNumberType::Weight);
}

void WeightPickerController::done() {
  // Same order as for height: store, recalibrate, then let the base finish.
  storeValue();
  model::updateCalibratorWithVLDefaults();
  VLPickerController::done();
}

GenderController::GenderController() : SelectionTableController(localized(u"Gender"_s), kVLTableStyleSmall) {}

QString GenderController::userDefaultsKey() const {
  return model::kUDGender;
}

QString GenderController::stringForValue(const platform::Value& value) const {
  return model::stringForVLGender(static_cast<model::VLGender>(value.toInt()));
}

void GenderController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  setRows({DDRow::withValue(model::VLGender::Female), DDRow::withValue(model::VLGender::Male)});
}

// Nothing is stored here, unlike in the wheels' `done`, so the choice must already be in the
// defaults when this is called. The calibrator is updated before the base leaves the screen.
void GenderController::exitToRelevantController() {
  model::updateCalibratorWithVLDefaults();
  SelectionTableController::exitToRelevantController();
}

DistanceController::DistanceController() : SelectionTableController(localized(u"Distance"_s), kVLTableStyleSmall) {}

QString DistanceController::userDefaultsKey() const {
  return model::kUDDistanceUnits;
}

QString DistanceController::stringForValue(const platform::Value& value) const {
  return model::stringForVLDistanceUnits(static_cast<model::VLDistanceUnits>(value.toInt()));
}

void DistanceController::viewDidLoad() {
  SelectionTableController::viewDidLoad();
  // The row values are the enum values that `stringForValue` casts back, so both have to use the
  // same enum.
  setRows({DDRow::withValue(model::VLDistanceUnits::Miles), DDRow::withValue(model::VLDistanceUnits::Kilometers)});
}

void DistanceController::viewDidAppear(bool animated) {
  SelectionTableController::viewDidAppear(animated);
  analytics::trackPageName(u"settings>distance"_s);
}

}  // namespace velora::screens

/*
 * Lets the user choose a goal for a run, from a list of distances or on a wheel for a custom
 * distance or time. The list stores which choice was made under one key, while the wheel stores
 * the custom length under another. Choosing the custom row presents the wheel with the list as its
 * delegate, and the wheel's `pickerDone` then takes the list on to the run set-up. Stored
 * distances are in meters and times in seconds; the distance wheel itself counts in the user's
 * units.
 */
#include "screens/common/pickers/goal_pickers.h"

#include "model/format/goal_text.h"
#include "model/format/setting_names.h"
#include "model/settings/calculations.h"
#include "model/settings/settings_keys.h"
#include "platform/localization.h"
#include "platform/text.h"
#include "screens/routes.h"

namespace velora::screens {
namespace {

using model::VLDistance;
using platform::localized;
using platform::UserDefaults;

constexpr double kQuestionHeight = 50;
// 11 h 59 min is 43140 seconds, or 719 minutes on the wheel, so the minutes still run up to 59 at
// the last hour.
constexpr double kLongestGoalSec = 11 * model::kSecondsPerHour + 59 * model::kSecondsPerMinute;

ui::ScreenPtr makeRunSetup() {
  return Routes::shared().makeWorkoutsController();
}

}  // namespace

RunDistanceController::RunDistanceController()
    : DefaultTableController(localized(u"Distance Run"_s), kVLTableStyleMedium) {}

QString RunDistanceController::userDefaultsKey() const {
  return model::kUDRunDistance;
}

QString RunDistanceController::stringForValue(const platform::Value& value) const {
  return model::stringForVLDistance(static_cast<VLDistance>(value.toInt()));
}

void RunDistanceController::viewDidLoad() {
  DefaultTableController::viewDidLoad();
  DDRows rows;
  // Counts on the presets being numbered from 0 without gaps and on `Custom` coming after them; a
  // value added behind `Custom` would not be listed.
  for (int preset = 0; preset < static_cast<int>(VLDistance::Custom); ++preset) {
    rows.push_back(DDRow::withValue(preset, makeRunSetup));
  }
  rows.push_back(DDRow::withValue(VLDistance::Custom, ScreenClass::of<RunDistancePickerController>()));
  setSections({{localized(u"How far do you want to run?"_s), std::move(rows)}});
}

void RunDistanceController::viewWillAppear(bool animated) {
  DefaultTableController::viewWillAppear(animated);
  // The custom row's text depends on settings that may have changed while another screen was in
  // front.
  reloadData();
}

std::optional<double> RunDistanceController::heightForHeader(ui::TableView& /*table*/, int /*section*/) {
  return kQuestionHeight;
}

void RunDistanceController::configureCell(VLCellView& cell, const DDRow& row) {
  DefaultTableController::configureCell(cell, row);
  if (row.value == VLDistance::Custom) {
    cell.titleLabel().setText(localized(u"Custom"_s));
    // This list's own key says only that the distance is custom, so the length comes from the
    // picker's class.
    cell.detailLabel().setText(row.drillDownClass.currentValueString());
  }
}

void RunDistanceController::didSelect(const DDRow& row) {
  if (row.value != VLDistance::Custom) {
    DefaultTableController::didSelect(row);
    return;
  }
  // Stored before the wheel appears, so `Custom` stays chosen even if the wheel is then cancelled.
  UserDefaults::standard().set(userDefaultsKey(), row.value);
  const auto picker = std::make_shared<RunDistancePickerController>();
  picker->setDelegate(this);
  present(picker);
}

void RunDistanceController::pickerDone() {
  // The custom row still shows the length from before the wheel was opened.
  reloadData();
  push(makeRunSetup());
}

// The limits are in the user's units, 0.1 to 100 miles or kilometers, so the stored meters are
// converted before they are set beside them.
RunDistancePickerController::RunDistancePickerController()
    : VLPickerController(
          {.prompt = localized(u"Set your own mile marker"_s),
           .numberType = model::VLNumberType::Distance,
           .initialValue = model::distanceInCurrentUnits(UserDefaults::standard().real(model::kUDRunDistanceCustom)),
           .minValue = 0.1,
           .maxValue = 100,
           .userDefaultsKey = model::kUDRunDistanceCustom},
          localized(u"Custom Distance"_s)) {}

// Has to match the key in the set-up above, which is the one written; without this override the
// base would answer with the do-more mode's key.
QString RunDistancePickerController::userDefaultsKey() const {
  return model::kUDRunDistanceCustom;
}

QString RunDistancePickerController::stringForValue(const platform::Value& meters) const {
  return u"%1 %2"_s.arg(model::shortDistanceStringConvertedForUnits(meters.toDouble(), true),
                        model::currentDistanceUnitsAbbreviation());
}

// Seconds throughout, so nothing is converted. The least goal is one minute.
RunDurationPickerController::RunDurationPickerController()
    : VLPickerController({.prompt = localized(u"Set your own time frame"_s),
                          .numberType = model::VLNumberType::Duration,
                          .initialValue = UserDefaults::standard().real(model::kUDRunDurationCustom),
                          .minValue = model::kSecondsPerMinute,
                          .maxValue = kLongestGoalSec,
                          .userDefaultsKey = model::kUDRunDurationCustom},
                         localized(u"Custom Time"_s)) {}

QString RunDurationPickerController::userDefaultsKey() const {
  return model::kUDRunDurationCustom;
}

QString RunDurationPickerController::stringForValue(const platform::Value& seconds) const {
  return model::shortStringForDurationSeconds(seconds.toDouble());
}

}  // namespace velora::screens
